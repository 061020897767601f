#pragma once

#include <string>
#include <utility>
#include <vector>

namespace levels {

/// A small writer of SVG pictures: shapes and text appended in drawing order, coordinates in
/// picture units with y growing downward. Colours are any SVG colour text ("#3CCB7F").
class SvgWriter {
public:
    struct Style {
        std::string fill = "none";
        std::string stroke;  // empty: no outline
        double strokeWidth = 0.0;
        double opacity = 1.0;
    };
    using Points = std::vector<std::pair<double, double>>;

    SvgWriter(double width, double height);

    /// A vertical gradient from `top` to `bottom`, used as a fill by "url(#id)".
    void VerticalGradient(const std::string& id, const std::string& top, const std::string& bottom);

    void Rect(double x, double y, double w, double h, const Style& style, double radius = 0.0);
    void Circle(double cx, double cy, double r, const Style& style);
    void Line(double x1, double y1, double x2, double y2, const std::string& stroke, double width);
    void Polyline(const Points& points, const std::string& stroke, double width);
    void Polygon(const Points& points, const Style& style);
    /// `anchor` is "start", "middle" or "end"; text is escaped.
    void Text(double x, double y, const std::string& text, double size, const std::string& fill,
              const std::string& anchor = "start", bool bold = false);

    /// Shapes up to the matching `EndGroup` are turned by `degrees` about (cx, cy).
    void BeginRotated(double degrees, double cx, double cy);
    void EndGroup();

    /// The whole document.
    std::string Finish() const;

    /// `text` with &, <, > and quotes escaped.
    static std::string Escape(const std::string& text);

private:
    static std::string Number(double v);
    static std::string StyleText(const Style& style);

    double width_;
    double height_;
    std::string defs_;
    std::string body_;
};

}  // namespace levels
