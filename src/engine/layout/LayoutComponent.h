#pragma once

#include "engine/Behaviour.h"

/// A setting whose change asks for a new layout when QML makes it. C++ assigns the member and calls `SetDirty`.
#define LAYOUT_SETTING(Type, name, ...)                      \
    Q_PROPERTY(Type name MEMBER name NOTIFY settingsChanged) \
    Type name{__VA_ARGS__};

/// What an element asks for along one axis.
struct LayoutSizes {
    double minimum = 0;
    double preferred = 0;
    double flexible = 0;  ///< Its share of the room that is left over.

    /// From the element's layout element, else its layout group, else its implicit size.
    [[nodiscard]] static LayoutSizes Of(const Element& element, Qt::Orientation axis);
};

/// What layout groups, size fitters and layout elements share: they can be switched off, and they ask for a rebuild
/// when they come, go or change.
class LayoutComponent : public Behaviour {
    Q_OBJECT
    QML_ANONYMOUS
    Q_PROPERTY(bool enabled READ IsEnabled WRITE SetEnabled NOTIFY settingsChanged)

public:
    [[nodiscard]] bool IsEnabled() const { return enabled; }
    void SetEnabled(bool value);

    /// Asks for a rebuild at the next layout pass; nothing while disabled or on an inactive element.
    void SetDirty();

signals:
    void settingsChanged();

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    bool enabled = true;
    bool isAwake = false;
};

/// The element's component of that kind, when it is switched on and the element is active.
template <std::derived_from<LayoutComponent> T>
[[nodiscard]] T* Enabled(const Element& element) {
    T* component = element.IsActive() ? element.Get<T>() : nullptr;
    return component && component->IsEnabled() ? component : nullptr;
}
