#pragma once

#include "engine/Behaviour.h"
#include "engine/elements/Controls.h"
#include "engine/elements/RawImage.h"
#include "platform/HttpClient.h"

/// Whether a screen of that many pixels gets the phone's narrow gaps between slides.
[[nodiscard]] bool IsPhoneScreen(QSize screen);

/// The slides of the lesson in `SceneData`, one below the other. Every opening downloads them again.
class LessonSlidesViewer : public Behaviour {
    Q_OBJECT
    QML_ELEMENT

public:
    struct Needs {
        HttpClient& http;
    };

    ELEMENT(Panel, slidesParent)
    /// A `RawImage`, with a layout element that takes the row's height.
    TEMPLATE(slideTemplate)
    ELEMENT(Label, lessonTitleText)
    ELEMENT(Button, backButton)
    ELEMENT(Element, divider)

private:
    void Start() override;
    Task<> LoadSlides(QStringList addresses);
    Task<> LoadImageIntoImage(QString url, ImageView targetImage);
    void FitHeight(const ImageView& slide, QSize picture) const;
    void ApplyResponsiveSpacing() const;
    void UpdateDividerWidth() const;
    void RebuildLayout() const;

    Wired<Needs> needs{this};
};
