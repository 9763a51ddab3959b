// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/farewell/link_accessible.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QCoreApplication>
#include <QLabel>
#include <QMouseEvent>

namespace kiro::ui {

namespace {

constexpr char kLinkProperty[] = "kiro_link";

// Serves a marked label as a link whose one listed action, press, is played to the label as mouse
// events.
class LinkAccessible final : public QAccessibleWidget {
  public:
    explicit LinkAccessible(QLabel* label) : QAccessibleWidget(label, QAccessible::Link) {}

    // The caption is the name, as for any label: the reader says what the eye sees.
    QString text(QAccessible::Text t) const override {
        // A name set on the label wins; the base class returns it below.
        if (t == QAccessible::Name && widget()->accessibleName().isEmpty()) {
            return label()->text();
        }
        return QAccessibleWidget::text(t);
    }

    QStringList actionNames() const override {
        return widget()->isEnabled() ? QStringList{pressAction()} : QStringList{};
    }

    // The click a pointer gives, so the label's own click handling runs.
    void doAction(const QString& name) override {
        // Other actions, and a press on a disabled label, are left to the base class.
        if (name != pressAction() || !widget()->isEnabled()) {
            QAccessibleWidget::doAction(name);
            return;
        }
        QLabel* target = label();
        const QPointF centre = QRectF(target->rect()).center();
        const QPointF global = target->mapToGlobal(centre);
        // The button state is the one after each event: left held for the press, none for the
        // release. Both are sent synchronously, so they can live on the stack.
        QMouseEvent press(QEvent::MouseButtonPress, centre, global, Qt::LeftButton, Qt::LeftButton,
                          Qt::NoModifier);
        QCoreApplication::sendEvent(target, &press);
        QMouseEvent release(QEvent::MouseButtonRelease, centre, global, Qt::LeftButton,
                            Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(target, &release);
    }

  private:
    QLabel* label() const { return static_cast<QLabel*>(widget()); }
};

// Qt asks this for objects of many kinds. Null means the object is not ours, so unmarked labels
// keep their usual interface.
QAccessibleInterface* link_factory(const QString&, QObject* object) {
    auto* label = qobject_cast<QLabel*>(object);
    if (label != nullptr && label->property(kLinkProperty).toBool()) {
        return new LinkAccessible(label);
    }
    return nullptr;
}

}  // namespace

void make_accessible_link(QLabel* label) {
    // A local static runs its initialiser once, so the factory is installed with the first link
    // and shared by later ones.
    static const bool installed = [] {
        QAccessible::installFactory(link_factory);
        return true;
    }();
    static_cast<void>(installed);
    label->setProperty(kLinkProperty, true);
}

}  // namespace kiro::ui
