// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QString>
#include <QtGlobal>
#include <source_location>

namespace trq::gui::test {

// The one control of type T named `name` inside `window` (at any depth).
// Windows keep their controls to themselves; tests reach them by the object
// name the caption table and the language files use. A missing name, a
// control of another type or two controls with one name stop the test
// program at once with the caller's file and line, rather than letting a
// null pointer crash it somewhere else.
template <class T>
T* child(const QObject& window, const QString& name,
         std::source_location where = std::source_location::current())
{
    const QList<T*> found = window.findChildren<T*>(name);
    if (found.size() != 1) {
        qFatal("%s:%u: %lld controls of type %s named \"%s\" in %s \"%s\" (expected one)", where.file_name(),
               static_cast<unsigned>(where.line()), static_cast<long long>(found.size()),
               T::staticMetaObject.className(), qPrintable(name), window.metaObject()->className(),
               qPrintable(window.objectName()));
    }
    return found.front();
}

template <class T>
T* child(const QObject& window, const char* name,
         std::source_location where = std::source_location::current())
{
    return child<T>(window, QString::fromLatin1(name), where);
}

template <class T>
T* child(const QObject* window, const char* name,
         std::source_location where = std::source_location::current())
{
    return child<T>(*window, QString::fromLatin1(name), where);
}

} // namespace trq::gui::test
