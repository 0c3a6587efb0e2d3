// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/common/icons.h"

#include <QHash>

// Turns picture numbers and names into icons from the compiled-in resources, all through one cache
// by name; a number without a picture gives an empty icon. Q_INIT_RESOURCE cannot be used inside a
// namespace, which is why this function stands outside. initResources calls it and has to run
// before the pictures are used.
static void initTrqeditResources()
{
    Q_INIT_RESOURCE(trqedit);
}

namespace trq::gui {

namespace {

QIcon fromResource(const QString& name)
{
    // Shared by all lookups and never emptied. It has no lock, so lookups belong on the GUI
    // thread.
    static QHash<QString, QIcon> cache;
    auto it = cache.find(name);
    if (it == cache.end()) {
        it = cache.insert(name, QIcon(QStringLiteral(":/trqedit/icons/") + name + QStringLiteral(".svg")));
    }
    return *it;
}

} // namespace

void initResources()
{
    // The initialiser of a local static runs once, so repeated calls do nothing more.
    static const bool kDone = [] {
        initTrqeditResources();
        return true;
    }();
    Q_UNUSED(kDone);
}

QIcon slotImage(int index)
{
    switch (index) {
    case kImageRadio:
        return fromResource(QStringLiteral("slot_radio"));
    case kImageTv:
        return fromResource(QStringLiteral("slot_tv"));
    case kImageNoSid:
        return fromResource(QStringLiteral("slot_nosid"));
    case kImageEmptySlot:
        return fromResource(QStringLiteral("slot_empty"));
    default:
        return {};
    }
}

QIcon statusImage(int index)
{
    static const char* const kNames[] = {"status_file", "status_selch", "status_channels",
                                         "status_tp",   "status_seltp", "status_warning"};
    // The 6 is the length of kNames and has to change with it.
    if (index < 0 || index >= 6) {
        return {};
    }
    return fromResource(QLatin1String(kNames[index]));
}

QIcon toolIcon(const QString& name)
{
    return fromResource(name);
}

QIcon appIcon()
{
    return fromResource(QStringLiteral("trqedit"));
}

} // namespace trq::gui
