// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/common/qt_translation.h"

#include "config/language.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QPointer>
#include <QTranslator>

namespace trq::gui {

namespace {

// The one translation installed by the program; owned by the application.
QPointer<QTranslator>& installedTranslator()
{
    // The QPointer turns null when the application deletes the translator at its end, so a later
    // removal cannot touch a dead object.
    static QPointer<QTranslator> translator;
    return translator;
}

void removeInstalledTranslator()
{
    QPointer<QTranslator>& translator = installedTranslator();
    if (translator != nullptr) {
        QCoreApplication::removeTranslator(translator);
        // Deleting also nulls the stored QPointer, so a second removal does nothing.
        delete translator;
    }
}

} // namespace

QString qtLocaleFor(const config::LanguageTexts& language)
{
    const QString code = QString::fromStdString(config::languageLocale(language));
    // The search by name below runs only for a loaded language that has no locale code.
    if (!code.isEmpty() || !language.loaded()) {
        return code;
    }
    const QString name = QString::fromStdString(language.name());
    const QList<QLocale> locales =
        QLocale::matchingLocales(QLocale::AnyLanguage, QLocale::AnyScript, QLocale::AnyTerritory);
    for (const QLocale& locale : locales) {
        if (locale.language() == QLocale::C) {
            continue;
        }
        // Either name will do and case does not count: "FRENCH" and "français" both lead to
        // French, whose locale name "fr_FR" is cut at the underscore to "fr".
        if (name.compare(locale.nativeLanguageName(), Qt::CaseInsensitive) == 0 ||
            name.compare(QLocale::languageToString(locale.language()), Qt::CaseInsensitive) == 0) {
            // The language alone: the translation files are named so.
            return QLocale(locale.language()).name().section(QLatin1Char('_'), 0, 0);
        }
    }
    return {};
}

bool installQtTranslation(const QString& locale)
{
    // Comes before the checks so that each early return leaves no earlier translation in place.
    removeInstalledTranslator();
    if (locale.isEmpty() || QCoreApplication::instance() == nullptr) {
        return false;
    }
    const QLocale wanted(locale);
    // QLocale turns a code it does not know into the C locale, so this test stops such codes as
    // well. English needs no file because Qt's built-in texts are English.
    if (wanted.language() == QLocale::English || wanted.language() == QLocale::C) {
        return false;
    }
    auto* translator = new QTranslator(QCoreApplication::instance());
    // "qtbase_pl_PL.qm", then "qtbase_pl.qm" and so on, as the locale's
    // names go from the most to the least particular.
    if (!translator->load(wanted, QStringLiteral("qtbase"), QStringLiteral("_"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        // The application would own the translator until its end, so one that loaded nothing is
        // deleted at once.
        delete translator;
        return false;
    }
    QCoreApplication::installTranslator(translator);
    // Stored only after a successful load, so the pointer is null whenever no translation from
    // here is installed.
    installedTranslator() = translator;
    return true;
}

bool installQtTranslation(const config::LanguageTexts& language)
{
    return installQtTranslation(qtLocaleFor(language));
}

} // namespace trq::gui
