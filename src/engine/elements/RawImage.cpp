/*
 * Paints a picture into an image on the CPU and hands that to the scene graph as a texture. A
 * change of the picture, the size or the canvas's scale marks the image stale and asks for a
 * polish; `updatePolish` paints it anew and asks for an update, and `updatePaintNode` then uploads
 * it. Painted drawings are shared through a cache, decoded pixels are not.
 */
#include "engine/elements/RawImage.h"

#include <QCache>
#include <QPainter>
#include <QPainterPath>
#include <QQuickWindow>
#include <QSGImageNode>
#include <QSvgRenderer>

#include "engine/ScaledCanvas.h"
#include "platform/Format.h"

namespace {

constexpr int longestSide = 4096;

/// The same drawing at the same size recurs on cards and from scene to scene.
QCache<QString, QImage>& RenderedDrawings() {
    // Costs are counted in bytes, so this is 12 MiB; an image larger than that is not kept.
    constexpr qsizetype bytes = qsizetype{12} << 20;
    static QCache<QString, QImage> cache(bytes);
    return cache;
}

QRectF Placed(QSizeF content, QSize frame, bool cover) {
    // A 200 by 100 picture in a 100 by 100 frame is fitted as 100 by 50, starting at y 25, or
    // covers it as 200 by 100, starting at x -50.
    QRectF place({}, content.scaled(frame, cover ? Qt::KeepAspectRatioByExpanding : Qt::KeepAspectRatio));
    place.moveCenter(QRectF({}, frame).center());
    return place;
}

void CutCorners(QPainter& painter, QRectF shape, double radius) {
    QPainterPath outside;
    outside.addRect(shape.adjusted(-1, -1, 1, 1));
    // With the path's odd-even fill the rounded shape is a hole in the rectangle, so only the
    // corners and the margin are erased.
    outside.addRoundedRect(shape, radius, radius);
    painter.setCompositionMode(QPainter::CompositionMode_DestinationOut);
    painter.fillPath(outside, Qt::black);
}

}  // namespace

RawImage::RawImage(QQuickItem* parent) : QQuickItem(parent) {
    setFlag(ItemHasContents);
    connect(this, &RawImage::changed, this, &RawImage::Invalidate);
    connect(this, &QQuickItem::widthChanged, this, &RawImage::Invalidate);
    connect(this, &QQuickItem::heightChanged, this, &RawImage::Invalidate);
    connect(this, &QQuickItem::visibleChanged, this, &QQuickItem::polish);
}

void RawImage::SetPicture(Picture value) {
    picture = std::move(value);
    emit changed();
}

void RawImage::componentComplete() {
    QQuickItem::componentComplete();
    if (auto* canvas = ScaledCanvas::Above(this))
        connect(canvas, &QQuickItem::scaleChanged, this, &RawImage::Invalidate);
}

void RawImage::Invalidate() {
    isStale = true;
    polish();
}

void RawImage::updatePolish() {
    // The mark stays set while the item is hidden; becoming visible polishes it again, and the
    // painting is done then.
    if (!isStale || !isVisible() || !window()) return;
    isStale = false;
    const ScaledCanvas* canvas = ScaledCanvas::Above(this);
    QSizeF pixels = size() * (canvas ? canvas->scale() : 1) * window()->effectiveDevicePixelRatio();
    if (std::max(pixels.width(), pixels.height()) > longestSide)
        pixels.scale(longestSide, longestSide, Qt::KeepAspectRatio);
    const QSize target = pixels.toSize();

    if (IsEmpty() || target.isEmpty()) {
        rendered = {};
    } else if (picture.drawing.isEmpty()) {
        rendered = Render(target);
    } else {
        // The radius counts as a share of the width, because the same target size can come from
        // different item sizes and scales.
        const QString key = Format("{0} {1} {2} {3} {4} {5}", picture.drawing.path(), target.width(), target.height(),
                                   cover, radius / width(), flipped);
        const QImage* cached = RenderedDrawings().object(key);
        rendered = cached ? *cached : Render(target);
        if (!cached) RenderedDrawings().insert(key, new QImage(rendered), rendered.sizeInBytes());
    }
    needsUpload = true;
    update();
}

QImage RawImage::Render(QSize size) const {
    QImage result(size, QImage::Format_ARGB32_Premultiplied);
    result.fill(Qt::transparent);
    QPainter painter(&result);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    if (flipped) painter.setTransform(QTransform(1, 0, 0, -1, 0, size.height()));

    QRectF place;
    if (picture.drawing.isEmpty()) {
        place = Placed(picture.pixels.size(), size, cover);
        // A painter samples only four pixels, which makes a much larger photo grainy.
        const bool shrinks = place.width() < picture.pixels.width();
        // A 4000 by 10 strip fitted to a width of 100 is 0.25 high, which rounds to 0 and would
        // scale to nothing.
        const QSize scaled = place.size().toSize().expandedTo({1, 1});
        painter.drawImage(place, shrinks
                                     ? picture.pixels.scaled(scaled, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                                     : picture.pixels);
    } else {
        QSvgRenderer drawing(u':' + picture.drawing.path());
        place = Placed(drawing.viewBoxF().size(), size, cover);
        drawing.render(&painter, place);
    }
    // From item units to pixels: a radius of 8 on an item 100 wide, painted 200 wide, becomes 16.
    if (radius > 0) CutCorners(painter, place & QRectF(result.rect()), radius * size.width() / width());
    return result;
}

QSGNode* RawImage::updatePaintNode(QSGNode* old, UpdatePaintNodeData* /*data*/) {
    if (old && !needsUpload) return old;
    delete old;
    needsUpload = false;
    if (rendered.isNull()) return nullptr;
    QSGImageNode* node = window()->createImageNode();
    node->setTexture(window()->createTextureFromImage(rendered));
    // Deleting the node then frees its texture too.
    node->setOwnsTexture(true);
    node->setFiltering(QSGTexture::Linear);
    node->setSourceRect(rendered.rect());
    node->setRect(boundingRect());
    return node;
}
