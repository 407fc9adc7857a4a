// SPDX-License-Identifier: GPL-3.0-or-later
#include "language.h"

namespace {

// Turns the argument list and the preferred tags into one language and, where needed, a complaint.
// languageOption extracts the raw text, and chooseLanguage accepts it only if languageNamed
// matches it whole, else scans the tags by their leading letters.
const QString option = QStringLiteral("--lang");

// The language part of a tag: "en" of "en-US", "ru" of "ru_RU.UTF-8".
QStringView primaryTag(QStringView tag) {
    // Cutting at the first non-letter keeps "rus" whole, so it does not pass for "ru".
    qsizetype end = 0;
    while (end < tag.size() && tag[end].isLetter()) {
        ++end;
    }
    return tag.first(end);
}

} // namespace

std::optional<Language> languageNamed(QStringView name) {
    if (name.compare(u"ru", Qt::CaseInsensitive) == 0) {
        return Language::Russian;
    }
    if (name.compare(u"en", Qt::CaseInsensitive) == 0) {
        return Language::English;
    }
    return std::nullopt;
}

std::optional<QString> languageOption(const QStringList &arguments) {
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString &argument = arguments[i];
        if (argument == option) {
            // A following argument that starts with "-" is taken as another option: "--lang
            // -style" gives an empty text, which chooseLanguage then complains about.
            const bool valueFollows =
                i + 1 < arguments.size() && !arguments[i + 1].startsWith(u'-');
            return valueFollows ? arguments[i + 1] : QString();
        }
        if (argument.startsWith(option + u'=')) {
            return argument.mid(option.size() + 1);
        }
    }
    return std::nullopt;
}

LanguageChoice chooseLanguage(const std::optional<QString> &asked, const QStringList &preferred) {
    QString complaint;
    if (asked) {
        if (const std::optional<Language> named = languageNamed(*asked)) {
            return {*named, {}};
        }
        complaint = QStringLiteral("the language \"%1\" is not ru or en: chosen from the "
                                   "preferred languages instead")
                        .arg(*asked);
    }
    // Other languages are skipped: "de, en-US, ru" gives English, while "de, ru, en" stops at "ru"
    // and gives Russian.
    for (const QString &tag : preferred) {
        const QStringView primary = primaryTag(tag);
        if (primary.compare(u"ru", Qt::CaseInsensitive) == 0) {
            break;
        }
        if (primary.compare(u"en", Qt::CaseInsensitive) == 0) {
            return {Language::English, complaint};
        }
    }
    return {Language::Russian, complaint};
}

QString englishTranslationFile() {
    return QStringLiteral(":/i18n/ecg-axis_en.qm");
}
