// SPDX-License-Identifier: GPL-3.0-or-later
#include "messageline.h"
#include "userlanguage.h"

#include <QUrlQuery>

#include <emscripten/val.h>

namespace {

// ?lang= of the page's address: nothing without it, an empty text when it has
// no value.
std::optional<QString> addressLanguage() {
    const emscripten::val search = emscripten::val::global("location")["search"];
    if (!search.isString()) {
        return std::nullopt;
    }
    // The search text keeps its leading "?", which must go before parsing: "?lang=en" becomes
    // "lang=en", and an empty text stays empty.
    const QUrlQuery query(QString::fromStdString(search.as<std::string>()).mid(1));
    // Separates a missing key from one without a value: the first gives nothing and no complaint,
    // the second an empty text that chooseLanguage complains about.
    if (!query.hasQueryItem(QStringLiteral("lang"))) {
        return std::nullopt;
    }
    return query.queryItemValue(QStringLiteral("lang"), QUrl::FullyDecoded);
}

// navigator.languages, the browser's preferred languages, best first.
QStringList browserLanguages() {
    QStringList languages;
    const emscripten::val list = emscripten::val::global("navigator")["languages"];
    // An empty list makes chooseLanguage settle on Russian unless the address names a language.
    if (list.isUndefined() || list.isNull()) {
        return languages;
    }
    const int count = list["length"].as<int>();
    for (int i = 0; i < count; ++i) {
        const emscripten::val tag = list[i];
        // The conversion below needs a string, so any other entry is skipped and the order of the
        // rest is kept.
        if (tag.isString()) {
            languages.append(QString::fromStdString(tag.as<std::string>()));
        }
    }
    return languages;
}

} // namespace

// A page has no command line: the arguments are emscripten's program name alone.
Language userLanguage(int, char **) {
    const LanguageChoice choice = chooseLanguage(addressLanguage(), browserLanguages(), u"?lang=");
    if (!choice.complaint.isEmpty()) {
        tellUser(QStringLiteral("ecg-axis"), choice.complaint);
    }
    return choice.language;
}
