#pragma once

#include <QtQml/qqmlregistration.h>

#include <QImage>
#include <QQuickItem>
#include <QUrl>

#include "engine/elements/Element.h"

/// One of the app's own drawings (by its qrc address), or decoded pixels.
struct Picture {
    Picture(QUrl drawing = {}) : drawing(std::move(drawing)) {}
    Picture(QImage pixels) : pixels(std::move(pixels)) {}

    QUrl drawing;
    QImage pixels;
};

/// Shows a picture, sharp at the canvas's scale and with rounded corners, without needing shaders.
class RawImage : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
    /// A drawing's address.
    Q_PROPERTY(QUrl source READ Source WRITE SetSource NOTIFY changed)
    /// Fill the item and crop the picture, instead of fitting it in.
    Q_PROPERTY(bool cover MEMBER cover NOTIFY changed)
    Q_PROPERTY(double radius MEMBER radius NOTIFY changed)
    Q_PROPERTY(bool flipped MEMBER flipped NOTIFY changed)
    Q_PROPERTY(bool empty READ IsEmpty NOTIFY changed)

public:
    explicit RawImage(QQuickItem* parent = nullptr);

    [[nodiscard]] Picture Shown() const { return picture; }
    void SetPicture(Picture value);
    [[nodiscard]] QUrl Source() const { return picture.drawing; }
    void SetSource(const QUrl& drawing) { SetPicture(drawing); }
    [[nodiscard]] bool IsEmpty() const { return picture.drawing.isEmpty() && picture.pixels.isNull(); }

signals:
    void changed();

private:
    void componentComplete() override;
    void updatePolish() override;
    QSGNode* updatePaintNode(QSGNode* old, UpdatePaintNodeData* data) override;
    void Invalidate();
    [[nodiscard]] QImage Render(QSize size) const;

    Picture picture;
    bool cover = false;
    double radius = 0;
    bool flipped = false;
    bool isStale = true;
    QImage rendered;
    bool needsUpload = false;
};

/// A handle to a `RawImage`.
class ImageView : public Element {
public:
    using Element::Element;

    [[nodiscard]] Picture Shown() const { return Image() ? Image()->Shown() : Picture(); }
    void SetPicture(Picture picture) const {
        if (Image()) Image()->SetPicture(std::move(picture));
    }
    /// Upside down, as some cameras deliver their pictures.
    void SetFlipped(bool flipped) const { Write("flipped", flipped); }

private:
    [[nodiscard]] RawImage* Image() const { return qobject_cast<RawImage*>(Item()); }
};
