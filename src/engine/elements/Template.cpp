/*
 * Makes elements from a component in two stages and notes the component on each, so that `Of` can
 * find it again.
 */
#include "engine/elements/Template.h"

#include <QQmlContext>

#include "engine/Engine.h"

namespace {

constexpr auto originProperty = "_template";
using Origin = QPointer<QQmlComponent>;

}  // namespace

Template Template::Of(Element element) {
    // Reads as null once the component is gone, as the origin is a `QPointer`.
    return element ? element.Item()->property(originProperty).value<Origin>().data() : nullptr;
}

Element Template::Instantiate(Element parent, const std::function<void(QQuickItem*)>& prepare) const {
    if (!component || !parent) return {};
    QQmlContext* context = component->creationContext();
    auto* item =
        qobject_cast<QQuickItem*>(component->beginCreate(context ? context : Engine::Of(parent).Qml().rootContext()));
    if (!item) {
        qWarning().noquote() << "The template makes no item:" << component->errorString();
        return {};
    }
    // Noted before completion, so that behaviours that wake there can already clone the element.
    item->setProperty(originProperty, QVariant::fromValue(component));
    item->setParent(parent);
    item->setParentItem(parent);
    if (prepare) prepare(item);
    component->completeCreate();
    return item;
}
