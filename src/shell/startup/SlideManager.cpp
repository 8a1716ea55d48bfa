#include "shell/startup/SlideManager.h"

#include "shell/navigation/SceneNames.h"

namespace {

constexpr double clickSeconds = 0.3;

}  // namespace

void SlideManager::NextSlide() {
    const Animator animator = currentSlide < std::ssize(buttonAnimators) ? buttonAnimators[currentSlide] : Animator();
    if (!animator) return Advance();
    animator.SetTrigger("Clicked");
    StartRoutine([this]() -> Task<> {
        co_await Seconds(clickSeconds);
        Advance();
    });
}

void SlideManager::SkipSlides() {
    needs->settings.SetInt("hasLaunched", 1);
    needs->settings.Save();
    Scenes().Load(SceneName::login);
}

void SlideManager::ShowCurrentSlide() {
    for (int index = 0; const Panel& slide : slides) slide.SetActive(index++ == currentSlide);
}

void SlideManager::Advance() {
    if (++currentSlide < std::ssize(slides)) {
        ShowCurrentSlide();
    } else {
        SkipSlides();
    }
}
