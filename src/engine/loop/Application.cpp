/*
 * Records each request before calling its handler, so the record exists even without one.
 */
#include "engine/loop/Application.h"

namespace engine {

void Application::OpenURL(const std::string& url) {
    openedUrls_.push_back(url);
    if (openUrl_) openUrl_(url);
}

void Application::Quit() {
    quitRequested_ = true;
    if (quit_) quit_();
}

}  // namespace engine
