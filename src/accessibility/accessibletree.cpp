// SPDX-License-Identifier: GPL-3.0-or-later
#include "accessibletree.h"

#include "inputblocker.h"

#include <QAccessible>
#include <QApplication>
#include <QCoreApplication>
#include <QSet>
#include <QWidget>
#include <QWindow>

namespace {

const QString radioGroupPrefix = QStringLiteral("g");
const QString closeButtonPrefix = QStringLiteral("c");

QString idOf(QAccessibleInterface *iface) {
    return QStringLiteral("a%1").arg(QAccessible::uniqueId(iface));
}

// The page's names for Qt's roles. A window that is no dialog (the main
// window) is a named region of the page; whatever holds others without a
// role of its own (the window's own area, a frame) is a group, but for a
// named frame, which is a picture (the chart).
QString ariaRole(QAccessible::Role role, bool named) {
    switch (role) {
    case QAccessible::Border:
        return named ? QStringLiteral("img") : QStringLiteral("group");
    case QAccessible::MenuBar:
        return QStringLiteral("menubar");
    case QAccessible::PopupMenu:
        return QStringLiteral("menu");
    case QAccessible::MenuItem:
        return QStringLiteral("menuitem");
    case QAccessible::Separator:
        return QStringLiteral("separator");
    case QAccessible::Button:
    case QAccessible::ButtonMenu:
        return QStringLiteral("button");
    case QAccessible::RadioButton:
        return QStringLiteral("radio");
    case QAccessible::CheckBox:
        return QStringLiteral("checkbox");
    case QAccessible::Slider:
        return QStringLiteral("slider");
    case QAccessible::Graphic:
    case QAccessible::Chart:
    case QAccessible::Canvas:
        return QStringLiteral("img");
    case QAccessible::EditableText:
        return QStringLiteral("textbox");
    case QAccessible::Dialog:
        return QStringLiteral("dialog");
    case QAccessible::Window:
        return QStringLiteral("region");
    case QAccessible::StaticText:
        return QStringLiteral("statictext");
    default:
        return QStringLiteral("group");
    }
}

// The widget whose rules decide for an object: the object itself, or for a
// menu's entry (an action) the menu or menu bar that shows it.
QWidget *ruledBy(QAccessibleInterface *iface) {
    for (QAccessibleInterface *at = iface; at; at = at->parent()) {
        if (auto *widget = qobject_cast<QWidget *>(at->object())) {
            return widget;
        }
    }
    return nullptr;
}

// What a mouse (or the keys) could do with the object now, by the same rule
// the interfaces' own requests keep to.
QStringList actionsOf(QAccessibleInterface *iface, const QAccessible::State &state) {
    const QWidget *widget = ruledBy(iface);
    if (!widget || !takesInput(*widget) || state.disabled) {
        return {};
    }
    QStringList actions;
    if (QAccessibleActionInterface *action = iface->actionInterface()) {
        const QStringList names = action->actionNames();
        if (names.contains(QAccessibleActionInterface::pressAction()) ||
            names.contains(QAccessibleActionInterface::showMenuAction()) ||
            names.contains(QAccessibleActionInterface::toggleAction())) {
            actions << QStringLiteral("press");
        }
    }
    if (iface->valueInterface()) {
        actions << QStringLiteral("value");
    }
    if (iface->editableTextInterface() && !state.readOnly) {
        actions << QStringLiteral("text");
    }
    if (state.focusable) {
        actions << QStringLiteral("focus");
    }
    return actions;
}

// A top-level window behind the modal one, whose widgets take nothing now.
bool behindModalWindow(QAccessibleInterface *iface) {
    const auto *window = qobject_cast<QWidget *>(iface->object());
    const QWidget *modal = QApplication::activeModalWidget();
    return window && modal && window != modal && !modal->isAncestorOf(window);
}

class Walk {
public:
    explicit Walk(QPoint corner)
        : origin(corner) {}

    void visit(QAccessibleInterface *iface, const QString &parent) {
        if (!iface || !iface->isValid()) {
            return;
        }
        const QAccessible::State state = iface->state();
        if (state.invisible || iface->role() == QAccessible::ToolTip) {
            return;
        }
        const QString id = idOf(iface);
        if (seen.contains(id)) {
            return;
        }
        seen.insert(id);
        nodes << nodeOf(iface, state, id, parent);
        if (parent.isEmpty()) {
            addCloseButton(id);
        }
        // A picture's parts (the chart's lead captions) are read beside it: a
        // page's image has no children a reader finds.
        const QString under = nodes.constLast().role == QLatin1String("img") ? parent : id;
        QString radioGroup;
        for (int i = 0, count = iface->childCount(); i < count; ++i) {
            QAccessibleInterface *child = iface->child(i);
            if (child && child->role() == QAccessible::RadioButton && !child->state().invisible) {
                if (radioGroup.isEmpty()) {
                    radioGroup = radioGroupPrefix + idOf(child).mid(1);
                    MirrorNode group;
                    group.id = radioGroup;
                    group.parent = under;
                    group.role = QStringLiteral("radiogroup");
                    nodes << group;
                }
                visit(child, radioGroup);
            } else {
                visit(child, under);
            }
        }
        if (!radioGroup.isEmpty()) {
            surroundChildren(radioGroup);
        }
    }

    QList<MirrorNode> nodes;

private:
    MirrorNode nodeOf(QAccessibleInterface *iface, const QAccessible::State &state,
                      const QString &id, const QString &parent) const {
        MirrorNode node;
        node.id = id;
        node.parent = parent;
        node.name = iface->text(QAccessible::Name);
        node.role = ariaRole(iface->role(), !node.name.isEmpty());
        // A named widget of no kind Qt knows, with nothing in it, is one of
        // our pictures (the about window's lettered title lines).
        if (iface->role() == QAccessible::Client && !node.name.isEmpty() &&
            iface->childCount() == 0) {
            node.role = QStringLiteral("img");
        }
        node.description = iface->text(QAccessible::Description);
        node.value = iface->text(QAccessible::Value);
        if (QAccessibleValueInterface *value = iface->valueInterface()) {
            node.valueNow = value->currentValue().toDouble();
            node.valueMin = value->minimumValue().toDouble();
            node.valueMax = value->maximumValue().toDouble();
        }
        if (state.checkable) {
            node.checked = bool(state.checked);
        }
        node.focused = state.focused;
        node.disabled = state.disabled;
        node.readOnly = state.readOnly;
        if (parent.isEmpty()) {
            const auto *window = qobject_cast<QWidget *>(iface->object());
            node.modal = window && window->isModal();
            node.inert = behindModalWindow(iface);
        }
        node.rect = iface->rect().translated(-origin);
        node.actions = actionsOf(iface, state);
        return node;
    }

    // A framed window's close button, which the platform draws on its title
    // bar and no widget stands for, so that a reader can close the panel as
    // the mouse does. Named as Qt's own texts name a window's close button.
    void addCloseButton(const QString &id) {
        QWidget *window = closableWindow(id);
        const QWindow *native = window ? window->windowHandle() : nullptr;
        if (!native) {
            return;
        }
        const QRect frame = native->frameGeometry();
        const int bar = native->geometry().top() - frame.top();
        MirrorNode close;
        close.id = closeButtonPrefix + id.mid(1);
        close.parent = id;
        close.role = QStringLiteral("button");
        close.name = QCoreApplication::translate("QMdiSubWindow", "Close");
        close.rect = QRect(frame.right() + 1 - bar, frame.top(), bar, bar).translated(-origin);
        if (takesInput(*window)) {
            close.actions << QStringLiteral("press");
        }
        nodes << close;
    }

    // A radio group lies where its options lie.
    void surroundChildren(const QString &group) {
        QRect around;
        for (const MirrorNode &node : std::as_const(nodes)) {
            if (node.parent == group) {
                around |= node.rect;
            }
        }
        for (MirrorNode &node : nodes) {
            if (node.id == group) {
                node.rect = around;
            }
        }
    }

    QPoint origin;
    QSet<QString> seen;
};

} // namespace

QList<MirrorNode> snapshotAccessibleTree(QPoint origin) {
    Walk walk(origin);
    if (QAccessibleInterface *root = QAccessible::queryAccessibleInterface(qApp)) {
        for (int i = 0, count = root->childCount(); i < count; ++i) {
            walk.visit(root->child(i), QString());
        }
    }
    return walk.nodes;
}

QWidget *closableWindow(const QString &id) {
    QAccessibleInterface *iface =
        mirroredInterface(id.startsWith(closeButtonPrefix) ? QLatin1Char('a') + id.mid(1) : id);
    auto *window = iface ? qobject_cast<QWidget *>(iface->object()) : nullptr;
    if (!window || !window->isWindow() || window->windowFlags() & Qt::FramelessWindowHint) {
        return nullptr;
    }
    return window;
}

QAccessibleInterface *mirroredInterface(const QString &id) {
    if (!id.startsWith(QLatin1Char('a'))) {
        return nullptr;
    }
    bool isNumber = false;
    const uint unique = QStringView(id).mid(1).toUInt(&isNumber);
    QAccessibleInterface *iface =
        isNumber ? QAccessible::accessibleInterface(QAccessible::Id(unique)) : nullptr;
    return iface && iface->isValid() ? iface : nullptr;
}
