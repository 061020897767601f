/*
 * Builds an SVG document as text. Each drawing call appends finished markup to `body_`, so later
 * shapes cover earlier ones, while gradients collect in `defs_`. Numbers go through `Number` and
 * caller text through `Escape` on the way in, and `Finish` only joins the parts, so it can be
 * called more than once.
 */
#include "SvgWriter.h"

#include <cmath>
#include <cstdio>

namespace levels {

SvgWriter::SvgWriter(double width, double height) : width_(width), height_(height) {}

// Whole values print without a point, others with at most two decimals: 2.5 gives "2.50" and then
// "2.5". Stripping zeros stops at the point, so 9.999 goes from "10.00" to "10." to "10" and keeps
// its own zero.
std::string SvgWriter::Number(double v) {
    if (std::fabs(v - std::round(v)) < 1e-9) return std::to_string(std::lround(v));
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", v);
    std::string s = text;
    while (s.back() == '0') s.pop_back();
    if (s.back() == '.') s.pop_back();
    return s;
}

// One pass into a new string, so the & of an entity just added is not escaped again.
std::string SvgWriter::Escape(const std::string& text) {
    std::string out;
    for (const char c : text) {
        switch (c) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            case '"':
                out += "&quot;";
                break;
            case '\'':
                out += "&apos;";
                break;
            default:
                out += c;
        }
    }
    return out;
}

// The text starts with a space so it can follow another attribute directly. The fill is written
// even when it is "none", because SVG paints a shape without a fill attribute black.
std::string SvgWriter::StyleText(const Style& style) {
    std::string out = " fill=\"" + Escape(style.fill) + "\"";
    if (!style.stroke.empty()) {
        out += " stroke=\"" + Escape(style.stroke) + "\" stroke-width=\"" +
               Number(style.strokeWidth) + "\"";
    }
    if (style.opacity < 1.0) out += " opacity=\"" + Number(style.opacity) + "\"";
    return out;
}

// Kept apart from the shapes, so a gradient may be declared after a shape that uses it and still
// come first in the document.
void SvgWriter::VerticalGradient(const std::string& id, const std::string& top,
                                 const std::string& bottom) {
    defs_ += "<linearGradient id=\"" + Escape(id) +
             "\" x1=\"0\" y1=\"0\" x2=\"0\" y2=\"1\"><stop offset=\"0\" stop-color=\"" +
             Escape(top) + "\"/><stop offset=\"1\" stop-color=\"" + Escape(bottom) +
             "\"/></linearGradient>";
}

void SvgWriter::Rect(double x, double y, double w, double h, const Style& style, double radius) {
    body_ += "<rect x=\"" + Number(x) + "\" y=\"" + Number(y) + "\" width=\"" + Number(w) +
             "\" height=\"" + Number(h) + "\"";
    // SVG uses rx for both axes when ry is absent, so one value rounds the corners evenly.
    if (radius > 0) body_ += " rx=\"" + Number(radius) + "\"";
    body_ += StyleText(style) + "/>\n";
}

void SvgWriter::Circle(double cx, double cy, double r, const Style& style) {
    body_ += "<circle cx=\"" + Number(cx) + "\" cy=\"" + Number(cy) + "\" r=\"" + Number(r) + "\"" +
             StyleText(style) + "/>\n";
}

void SvgWriter::Line(double x1, double y1, double x2, double y2, const std::string& stroke,
                     double width) {
    body_ += "<line x1=\"" + Number(x1) + "\" y1=\"" + Number(y1) + "\" x2=\"" + Number(x2) +
             "\" y2=\"" + Number(y2) + "\" stroke=\"" + Escape(stroke) + "\" stroke-width=\"" +
             Number(width) + "\" stroke-linecap=\"round\"/>\n";
}

namespace {

// `Number` is private to the class, so the members pass it in as a pointer. Points (1, 2) and (3,
// 4.5) give "1,2 3,4.5".
std::string PointList(const SvgWriter::Points& points, std::string (*number)(double)) {
    std::string out;
    for (const auto& [x, y] : points) {
        if (!out.empty()) out += ' ';
        out += number(x) + "," + number(y);
    }
    return out;
}

}  // namespace

// The explicit fill of none keeps SVG from filling the area the open line encloses.
void SvgWriter::Polyline(const Points& points, const std::string& stroke, double width) {
    body_ += "<polyline points=\"" + PointList(points, &Number) + "\" fill=\"none\" stroke=\"" +
             Escape(stroke) + "\" stroke-width=\"" + Number(width) +
             "\" stroke-linejoin=\"round\"/>\n";
}

void SvgWriter::Polygon(const Points& points, const Style& style) {
    body_ += "<polygon points=\"" + PointList(points, &Number) + "\"" + StyleText(style) + "/>\n";
}

void SvgWriter::Text(double x, double y, const std::string& text, double size,
                     const std::string& fill, const std::string& anchor, bool bold) {
    body_ += "<text x=\"" + Number(x) + "\" y=\"" + Number(y) + "\" font-size=\"" + Number(size) +
             "\" font-family=\"DejaVu Sans, sans-serif\"" +
             (bold ? std::string(" font-weight=\"bold\"") : std::string()) + " fill=\"" +
             Escape(fill) + "\" text-anchor=\"" + Escape(anchor) + "\">" + Escape(text) +
             "</text>\n";
}

// Opens a group that `Finish` does not close, so each call needs its own `EndGroup` for the
// document to be well formed.
void SvgWriter::BeginRotated(double degrees, double cx, double cy) {
    body_ +=
        "<g transform=\"rotate(" + Number(degrees) + " " + Number(cx) + " " + Number(cy) + ")\">\n";
}

void SvgWriter::EndGroup() {
    body_ += "</g>\n";
}

// The view box equals the picture size, so one drawing unit is one unit of width.
std::string SvgWriter::Finish() const {
    std::string out = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + Number(width_) +
                      "\" height=\"" + Number(height_) + "\" viewBox=\"0 0 " + Number(width_) +
                      " " + Number(height_) + "\">\n";
    if (!defs_.empty()) out += "<defs>" + defs_ + "</defs>\n";
    out += body_;
    out += "</svg>\n";
    return out;
}

}  // namespace levels
