#pragma once

#include <QPointer>

#include "engine/elements/Element.h"
#include "engine/elements/Template.h"

// Each of these declares a member of a behaviour together with the property through which the scene's QML sets it.

/// ELEMENT(Label, feedbackText)
#define ELEMENT(Handle, name)                \
    Q_PROPERTY(QQuickItem* name MEMBER name) \
    Handle name;

/// ELEMENTS(Panel, slides), set as `slides: [first, second]`
#define ELEMENTS(Handle, name)                \
    Q_PROPERTY(QVariantList name MEMBER name) \
    ElementList<Handle> name;

/// TEMPLATE(topicTemplate), set to a `Component`
#define TEMPLATE(name)                          \
    Q_PROPERTY(QQmlComponent* name MEMBER name) \
    Template name;

/// REFERENCE(QrScannerPanel, qrScannerPanel): another behaviour
#define REFERENCE(Type, name)          \
    Q_PROPERTY(Type* name MEMBER name) \
    QPointer<Type> name;

/// SETTING(float, pullThreshold, 100): a value and its default
#define SETTING(Type, name, ...)      \
    Q_PROPERTY(Type name MEMBER name) \
    Type name{__VA_ARGS__};
