/*
 * Carries a handle's calls out on the scene item behind it, turning Qt's coordinates, with y
 * downwards and clockwise angles, into ones with y upwards, and back. Walks of the tree go through
 * `Children`, so they see neither repeaters nor what lies below them. Copies are left to
 * `Template`, and removal to the `Engine`.
 */
#include "engine/elements/Element.h"

#include <QQmlContext>
#include <QQmlProperty>

#include "engine/Engine.h"
#include "engine/elements/SignalAction.h"
#include "engine/elements/Template.h"

namespace {

/// Where the item's top left corner lies when the item is centred in its parent.
QPointF CentredPosition(const QQuickItem& item) {
    // A 20 by 10 item in a 100 by 60 parent gets (40, 25). Without a parent the room is negative,
    // which puts the item's centre on the origin.
    const QSizeF room = (item.parentItem() ? item.parentItem()->size() : QSizeF(0, 0)) - item.size();
    return {room.width() / 2, room.height() / 2};
}

QPointF FlipY(QPointF point) {
    return {point.x(), -point.y()};
}

}  // namespace

QString Element::Name() const {
    if (!item) return {};
    const QQmlContext* context = qmlContext(item);
    return item->objectName().isEmpty() && context ? context->nameForObject(item) : item->objectName();
}

void Element::SetName(const QString& name) const {
    if (item) item->setObjectName(name);
}

QPointF Element::LocalPosition() const {
    // A 20 by 10 item at (50, 15) in a 100 by 60 parent is off centre by (10, -10), which reads as
    // (10, 10): right and up.
    return item ? FlipY(item->position() - CentredPosition(*item)) : QPointF();
}

void Element::SetLocalPosition(QPointF position) const {
    if (item) item->setPosition(CentredPosition(*item) + FlipY(position));
}

void Element::SetRotation(double degrees) const {
    if (item) item->setRotation(-degrees);
}

void Element::SetParent(Element parent) const {
    if (!item || !parent) return;
    // Mapped while the old parent is still known, since the same point has other coordinates under
    // the new one.
    const QPointF position = parent.Item()->mapFromItem(item->parentItem(), item->position());
    // The QObject parent owns the item and the parent item displays it, so both have to change.
    item->setParent(parent);
    item->setPosition(position);
    item->setParentItem(parent);
}

std::vector<Element> Element::Children() const {
    std::vector<Element> children;
    if (!item) return children;
    for (QQuickItem* child : item->childItems()) {
        // A repeater is an item only in name: what it makes stands beside it.
        if (!child->inherits("QQuickRepeater")) children.emplace_back(child);
    }
    return children;
}

Element Element::FindIf(const std::function<bool(Element)>& matches) const {
    for (const Element& child : Children()) {
        if (matches(child)) return child;
        if (Element found = child.FindIf(matches)) return found;
    }
    return {};
}

Element Element::AddChild(const QString& name) const {
    if (!item) return {};
    auto* child = new QQuickItem;
    // An item made with `new` has no QML context until it is given one.
    QQmlEngine::setContextForObject(child, Engine::Of(item).Qml().rootContext());
    child->setObjectName(name);
    child->setParent(item);
    child->setParentItem(item);
    return child;
}

Element Element::Clone(Element parent) const {
    return Template::Of(*this).Instantiate(parent);
}

void Element::Destroy() const {
    if (item) Engine::Of(item).Destroy(item);
}

void Element::DestroyChildren() const {
    // `Children` returns a list of its own, so removals cannot upset the loop.
    for (const Element& child : Children()) child.Destroy();
}

QVariant Element::Read(const QString& property) const {
    return item ? QQmlProperty::read(item, property) : QVariant();
}

void Element::Write(const QString& property, const QVariant& value) const {
    if (item && !QQmlProperty::write(item, property, value)) qWarning() << "Cannot set" << property << "of" << item;
}

void Element::Listen(const char* signal, std::function<void()> action) const {
    if (item) SignalAction::Bind(item, signal, std::move(action));
}

bool Element::RemoveBehaviour(QObject* behaviour) {
    Engine::DestroyNow(behaviour);
    return behaviour != nullptr;
}
