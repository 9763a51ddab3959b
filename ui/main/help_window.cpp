#include "ui/main/help_window.h"

#include <QPalette>
#include <QPlainTextEdit>

#include "platform/qt/twips.h"
#include "ui/main/help_text.h"
#include "ui/main/window_frame.h"

namespace kiro::ui {

using platform::qt::px;
using platform::qt::twips_rect;

HelpWindow::HelpWindow() : QWidget(nullptr, kFixedWindowFlags), Text1(new QPlainTextEdit(this)) {
    setAttribute(Qt::WA_DeleteOnClose);
    setObjectName(QStringLiteral("AYUDA"));
    setWindowTitle(QString::fromUtf8(kHelpCaption.data(), qsizetype(kHelpCaption.size())));
    setFixedSize(px(8790), px(5460));
    paint_black(*this);

    Text1->setObjectName(QStringLiteral("Text1"));
    Text1->setGeometry(twips_rect(210, 210, 8310, 4950));
    QPalette palette = Text1->palette();
    palette.setColor(QPalette::Text, QColor(0, 0, 255));
    Text1->setPalette(palette);
    Text1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Text1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Text1->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    Text1->setPlainText(text());
    Text1->moveCursor(QTextCursor::Start);
    setFocusProxy(Text1);
    Text1->setFocus();
    centre_on_screen(*this);
}

QString HelpWindow::text() {
    QString decoded = QString::fromUtf8(kHelpText.data(), qsizetype(kHelpText.size()));
    return decoded.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}

}  // namespace kiro::ui
