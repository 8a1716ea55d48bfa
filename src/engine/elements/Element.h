#pragma once

#include <QPointer>
#include <QQuickItem>
#include <functional>
#include <vector>

#include "engine/tasks/BackgroundWork.h"

/// A handle to an item of a scene. One that the scene left unset, or whose item is gone, does nothing and reads as
/// empty. It converts to its item, so `if (element)` asks whether there is one.
class Element : public ScreenBound {
public:
    Element(QQuickItem* item = nullptr) : item(item) {}
    operator QQuickItem*() const { return item; }
    [[nodiscard]] QQuickItem* Item() const { return item; }

    /// The same item through another kind of handle.
    template <class Handle>
    [[nodiscard]] Handle As() const {
        return Handle(Item());
    }

    /// Its `objectName`, else its QML id.
    [[nodiscard]] QString Name() const;
    void SetName(const QString& name) const;

    /// Visible, and all its ancestors too.
    [[nodiscard]] bool IsActive() const { return item && item->isVisible(); }
    void SetActive(bool active) const { Write("visible", active); }
    void Show() const { SetActive(true); }
    void Hide() const { SetActive(false); }

    [[nodiscard]] QSizeF Size() const { return item ? item->size() : QSizeF(0, 0); }
    [[nodiscard]] double Width() const { return Size().width(); }
    [[nodiscard]] double Height() const { return Size().height(); }
    void SetWidth(double width) const { Write("width", width); }
    void SetHeight(double height) const { Write("height", height); }

    // These four are the only place where y counts upwards and angles counter-clockwise.
    /// Its centre, measured from its parent's centre. Setting it has no effect on an anchored item.
    [[nodiscard]] QPointF LocalPosition() const;
    void SetLocalPosition(QPointF position) const;
    [[nodiscard]] double Rotation() const { return item ? -item->rotation() : 0; }
    void SetRotation(double degrees) const;

    [[nodiscard]] Element Parent() const { return item ? item->parentItem() : nullptr; }
    /// Moves it last under `parent`, which then owns it; it stays where it is on the screen.
    void SetParent(Element parent) const;
    [[nodiscard]] std::vector<Element> Children() const;
    /// The first element below it that satisfies `matches`, depth first.
    [[nodiscard]] Element FindIf(const std::function<bool(Element)>& matches) const;
    template <class Handle = Element>
    [[nodiscard]] Handle Find(const QString& name) const {
        return FindIf([&](Element element) { return element.Name() == name; }).template As<Handle>();
    }

    /// A new, empty element last under this one.
    Element AddChild(const QString& name) const;
    /// A fresh instance of the template that this element was made from, under `parent`.
    [[nodiscard]] Element Clone(Element parent) const;
    /// At the end of the frame; until then the element is still there.
    void Destroy() const;
    void DestroyChildren() const;

    /// The first behaviour of that kind on the element itself, or null.
    template <class T>
    [[nodiscard]] T* Get() const {
        return item ? item->findChild<T*>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
    }
    /// The nearest one on the element or above it, or null.
    template <class T>
    [[nodiscard]] T* GetInParents() const {
        if (!item) return nullptr;
        T* own = Get<T>();
        return own ? own : Parent().GetInParents<T>();
    }
    /// Those on the element and below it, in hierarchy order, inactive elements left out.
    template <class T>
    [[nodiscard]] QList<T*> GetInChildren() const {
        if (!IsActive()) return {};
        QList<T*> found = item->findChildren<T*>(Qt::FindDirectChildrenOnly);
        for (const Element& child : Children()) found += child.GetInChildren<T>();
        return found;
    }
    template <class T>
    T* Add() const {
        if (!item) return nullptr;
        auto* behaviour = new T;
        behaviour->setParent(item);
        static_cast<QQmlParserStatus*>(behaviour)->componentComplete();
        return behaviour;
    }
    /// Takes the behaviour off at once; false when there was none.
    template <class T>
    bool Remove() const {
        return RemoveBehaviour(Get<T>());
    }

    /// A property that the element's QML declares, for state that decides its look ("locked", "selected").
    [[nodiscard]] QVariant Read(const QString& property) const;
    /// Replaces the property's binding, if it has one.
    void Write(const QString& property, const QVariant& value) const;

protected:
    /// Runs `action` on the item's signal, in place of the action that an earlier call bound to it.
    void Listen(const char* signal, std::function<void()> action) const;

    QPointer<QQuickItem> item;

private:
    static bool RemoveBehaviour(QObject* behaviour);
};

/// Something that is shown and hidden, or that holds other elements.
using Panel = Element;

/// Handles that a scene sets as an array; see `ELEMENTS`.
template <class Handle>
struct ElementList : std::vector<Handle> {
    ElementList() = default;
    ElementList(const QVariantList& items) {
        for (const QVariant& item : items) this->emplace_back(qobject_cast<QQuickItem*>(item.value<QObject*>()));
    }
    operator QVariantList() const {
        QVariantList items;
        for (const Handle& handle : *this) items << QVariant::fromValue(handle.Item());
        return items;
    }
    bool operator==(const QVariantList& items) const { return operator QVariantList() == items; }
};
