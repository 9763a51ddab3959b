// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/qt/announcer.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QString>
#include <QWidget>
#include <QtGlobal>

namespace kiro::platform::qt {

#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)

Announcer::Announcer(QWidget& speaker) : speaker_(speaker) {}

void Announcer::say(const QString& words, Politeness politeness) {
    if (words.isEmpty()) {
        return;
    }
    // Orca 48 drops an announcement that follows another of the same program
    // within 0.1 s unless it comes from the focused control, as a number and
    // the operator typed after it do: the focus makes it.
    QWidget* focused = speaker_.window()->focusWidget();
    QAccessibleAnnouncementEvent event(focused != nullptr ? focused : &speaker_, words);
    event.setPoliteness(politeness == Politeness::polite
                            ? QAccessible::AnnouncementPoliteness::Polite
                            : QAccessible::AnnouncementPoliteness::Assertive);
    QAccessible::updateAccessibility(&event);
}

#else

namespace {

// Paints nothing and takes no input; only a screen reader knows it is there.
class Notice final : public QWidget {
  public:
    explicit Notice(QWidget* parent) : QWidget(parent) {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setFocusPolicy(Qt::NoFocus);
    }
    QString words;
};

class NoticeAccessible final : public QAccessibleWidget {
  public:
    explicit NoticeAccessible(Notice* notice)
        : QAccessibleWidget(notice, QAccessible::Notification) {}

    // The words as a name of the interface alone: a widget's own name change
    // would be an event of its own, spoken twice where a reader heeds it.
    QString text(QAccessible::Text t) const override {
        return t == QAccessible::Name ? static_cast<const Notice*>(widget())->words
                                      : QAccessibleWidget::text(t);
    }
};

QAccessibleInterface* notice_factory(const QString&, QObject* object) {
    if (auto* notice = dynamic_cast<Notice*>(object)) {
        return new NoticeAccessible(notice);
    }
    return nullptr;
}

}  // namespace

Announcer::Announcer(QWidget& speaker) : speaker_(speaker) {
    static const bool installed = [] {
        QAccessible::installFactory(notice_factory);
        return true;
    }();
    static_cast<void>(installed);
    auto* notice = new Notice(speaker_.parentWidget());
    notice->setObjectName(speaker_.objectName() + QStringLiteral("_notice"));
    notice->setGeometry(speaker_.x(), speaker_.y(), 1, 1);
    notice->stackUnder(&speaker_);
    notice_ = notice;
}

void Announcer::say(const QString& words, Politeness) {
    if (words.isEmpty()) {
        return;
    }
    auto* notice = static_cast<Notice*>(notice_);
    notice->words = words;
    notice->hide();
    notice->show();
}

#endif

}  // namespace kiro::platform::qt
