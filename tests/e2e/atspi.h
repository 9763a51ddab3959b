// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <gtest/gtest.h>

#include <QByteArray>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QStringList>
#include <algorithm>
#include <functional>
#include <iterator>
#include <memory>
#include <optional>
#include <vector>

#include "tests/e2e/processes.h"
#include "tests/e2e/x_session.h"

// A program read and operated over AT-SPI, as a screen reader or a switch
// access tool does: a private session bus from which the accessibility bus
// and its registry start on the program's first request, as on a desktop,
// Qt's bridge switched on, and a python probe (atspi_probe.py).
namespace kiro::e2e::atspi {

inline constexpr int kProbeMs = 40000;
inline constexpr int kUpdateMs = 5000;

// The AtspiRole values the tests look for; the names read out for them change
// between AT-SPI releases, the values do not.
enum class Role { Frame = 23, Image = 27, PushButton = 43, Link = 88 };

// One accessible object as the probe reports it.
struct Node {
    QString path;
    Role role{};
    QString name;
    QString description;
    bool enabled = false;
    bool showing = false;
    QStringList actions;
};

using Nodes = std::vector<Node>;

inline Nodes parse(const QByteArray& lines) {
    Nodes nodes;
    for (const QByteArray& line : lines.split('\n')) {
        const QJsonObject o = QJsonDocument::fromJson(line).object();
        if (o.isEmpty()) {
            continue;
        }
        Node node{o["path"].toString(),
                  static_cast<Role>(o["role"].toInt(-1)),
                  o["name"].toString(),
                  o["description"].toString(),
                  o["enabled"].toBool(),
                  o["showing"].toBool(),
                  {}};
        for (const auto& action : o["actions"].toArray()) {
            node.actions << action.toString();
        }
        nodes.push_back(node);
    }
    return nodes;
}

inline Nodes where(const Nodes& nodes, const std::function<bool(const Node&)>& wanted) {
    Nodes found;
    std::copy_if(nodes.begin(), nodes.end(), std::back_inserter(found), wanted);
    return found;
}

inline Nodes buttons(const Nodes& nodes) {
    return where(nodes, [](const Node& n) { return n.role == Role::PushButton; });
}

inline Nodes described(const Nodes& nodes, const QString& description) {
    return where(nodes, [&](const Node& n) { return n.description == description; });
}

// The name of the one object with this description, or a note that there is not one.
inline QString name_described(const Nodes& nodes, const QString& description) {
    const Nodes found = described(nodes, description);
    return found.size() == 1
               ? found.front().name
               : QStringLiteral("<%1 objects described %2>").arg(found.size()).arg(description);
}

inline QStringList names(const Nodes& nodes) {
    QStringList all;
    for (const Node& n : nodes) {
        all << n.name;
    }
    return all;
}

// What a test needs to read a program over AT-SPI: the bus and the probe's
// python; the reason where one is missing.
inline std::optional<QString> missing_here() {
    for (const char* tool : {"dbus-daemon"}) {
        if (QStandardPaths::findExecutable(QString::fromLatin1(tool)).isEmpty()) {
            return QStringLiteral("no %1").arg(QString::fromLatin1(tool));
        }
    }
    if (!QFile::exists(QStringLiteral(KIRO_ATSPI_PYTHON))) {
        return QStringLiteral("no %1").arg(QStringLiteral(KIRO_ATSPI_PYTHON));
    }
    return std::nullopt;
}

// The bus of a session, for the programs it starts afterwards, and the probe.
template <class Session>
class Bus {
  public:
    // Starts the bus in `session` and puts it, with the bridge on, in the
    // environment the session's programs get; a fatal failure where it does
    // not start.
    void start(Session& in) {
        session_ = &in;
        bus_ = &session_->launch(QStringLiteral("dbus-daemon"),
                                 {QStringLiteral("--session"), QStringLiteral("--nofork"),
                                  QStringLiteral("--print-address=1")});
        ASSERT_TRUE(bus_->started());
        poll_until(kUpdateMs, [&] { return bus_->standard_output().endsWith('\n'); });
        const QByteArray address = bus_->standard_output().trimmed();
        ASSERT_FALSE(address.isEmpty()) << "the session bus did not start";
        qputenv("DBUS_SESSION_BUS_ADDRESS", address);
        qputenv("QT_LINUX_ACCESSIBILITY_ALWAYS_ON", "1");
    }

    // After the programs that talk to it.
    void stop() {
        if (bus_ != nullptr) {
            bus_->stop();
        }
        qputenv("DBUS_SESSION_BUS_ADDRESS", saved_bus_);
        qunsetenv("QT_LINUX_ACCESSIBILITY_ALWAYS_ON");
    }

    std::unique_ptr<QProcess> start_probe(const QStringList& arguments) const {
        auto probe = std::make_unique<QProcess>();
        probe->setProcessEnvironment(session_->environment());
        probe->setStandardInputFile(QProcess::nullDevice());
        probe->start(
            QStringLiteral(KIRO_ATSPI_PYTHON),
            QStringList{QStringLiteral(KIRO_ATSPI_PROBE), QStringLiteral("KIRO")} + arguments);
        return probe;
    }

    // Runs the probe to its end, within `timeout_ms`; its output, or nothing
    // with the reason added as a failure.
    std::optional<QByteArray> probe(const QStringList& arguments, int timeout_ms = kProbeMs) const {
        const std::unique_ptr<QProcess> probe = start_probe(arguments);
        if (!probe->waitForFinished(timeout_ms)) {
            probe->kill();
            probe->waitForFinished(1000);
            ADD_FAILURE() << "the probe did not finish: " << arguments.join(' ').toStdString();
            return std::nullopt;
        }
        if (probe->exitStatus() != QProcess::NormalExit || probe->exitCode() != 0) {
            ADD_FAILURE() << "probe " << arguments.join(' ').toStdString() << ": "
                          << probe->readAllStandardError().toStdString();
            return std::nullopt;
        }
        return probe->readAllStandardOutput();
    }

    Nodes dump() const { return parse(probe({QStringLiteral("dump")}).value_or(QByteArray())); }

    // Dumps until the tree shows what `ready` waits for; the last dump either way.
    Nodes dump_until(const std::function<bool(const Nodes&)>& ready) const {
        Nodes nodes;
        poll_until(kUpdateMs, [&] {
            nodes = dump();
            return ready(nodes);
        });
        return nodes;
    }

  private:
    Session* session_ = nullptr;
    Program* bus_ = nullptr;
    const QByteArray saved_bus_ = qgetenv("DBUS_SESSION_BUS_ADDRESS");
};

}  // namespace kiro::e2e::atspi
