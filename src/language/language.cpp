// SPDX-License-Identifier: GPL-3.0-or-later
#include "language.h"

#include <QTextBoundaryFinder>
#include <QTranslator>

namespace {

// The language part of a tag: "en" of "en-US", "ru" of "ru_RU.UTF-8".
QStringView primaryTag(QStringView tag) {
    // Stopping at the first character that is not a letter keeps "eng" whole, so it does not pass
    // for "en".
    qsizetype end = 0;
    while (end < tag.size() && tag[end].isLetter()) {
        ++end;
    }
    return tag.first(end);
}

// Tags in other languages are skipped: "de-DE", "en-US", "ru" gives English, as it comes before
// Russian. With neither in the list the caller picks the default.
std::optional<Language> preferredLanguage(const QStringList &preferred) {
    for (const QString &tag : preferred) {
        const QStringView primary = primaryTag(tag);
        if (primary.compare(u"ru", Qt::CaseInsensitive) == 0) {
            return Language::Russian;
        }
        if (primary.compare(u"en", Qt::CaseInsensitive) == 0) {
            return Language::English;
        }
    }
    return std::nullopt;
}

// An empty value means the option was given with nothing after it, so the message names the option
// itself; otherwise it quotes the value.
QString complaintOf(const QString &asked, QStringView askedAs, Language language) {
    if (asked.isEmpty()) {
        return textIn(language, "language",
                      QT_TRANSLATE_NOOP("language", "для %1 нужно указать en или ru: язык "
                                                    "выбран по предпочтительным языкам"))
            .arg(askedAs);
    }
    return textIn(language, "language",
                  QT_TRANSLATE_NOOP("language", "язык «%1» — не ru и не en: выбран по "
                                                "предпочтительным языкам"))
        .arg(shownArgument(asked));
}

bool breaksTheLine(char32_t character) {
    switch (QChar::category(character)) {
    case QChar::Other_Control:
    case QChar::Other_Format:
    case QChar::Other_Surrogate:
    case QChar::Separator_Line:
    case QChar::Separator_Paragraph:
        return true;
    default:
        return false;
    }
}

// Counted in characters as a reader sees them, not in QChars, so the text kept may be longer than
// 40 QChars.
constexpr int shownCharacters = 40;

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

LanguageChoice chooseLanguage(const std::optional<QString> &asked, const QStringList &preferred,
                              QStringView askedAs) {
    // A value that names no language falls through to the preferred ones: "de" with "en-US"
    // preferred gives English and a complaint in English.
    if (asked) {
        if (const std::optional<Language> named = languageNamed(*asked)) {
            return {*named, {}};
        }
    }
    const Language language = preferredLanguage(preferred).value_or(Language::Russian);
    return {language, asked ? complaintOf(*asked, askedAs, language) : QString()};
}

QString englishTranslationFile() {
    return QStringLiteral(":/i18n/ecg-axis_en.qm");
}

QString textIn(Language language, const char *context, const char *source) {
    if (language == Language::English) {
        // Both statics are set up at the first English request and kept, so the file is loaded
        // once. The translator must come first, as loading uses it.
        static QTranslator english;
        // Missing, it leaves every text Russian.
        static const bool loaded = english.load(englishTranslationFile());
        const QString translated = loaded ? english.translate(context, source) : QString();
        if (!translated.isEmpty()) {
            return translated;
        }
    }
    return QString::fromUtf8(source);
}

QString shownArgument(QStringView argument) {
    QString shown;
    // Going by whole code points lets a character stored as a surrogate pair be judged as one.
    for (const char32_t character : argument.toUcs4()) {
        shown += QChar::fromUcs4(breaksTheLine(character) ? char32_t(0xfffd) : character);
    }
    // Cut where a character ends as a reader sees it, its accents kept with it.
    QTextBoundaryFinder characters(QTextBoundaryFinder::Grapheme, shown);
    qsizetype end = 0;
    // With fewer than 40 characters the finder runs out and gives -1; with exactly 40 the last
    // boundary is the end of the text. Both return it whole, and only a 41st character brings the
    // cut.
    for (int i = 0; i < shownCharacters && end != -1; ++i) {
        end = characters.toNextBoundary();
    }
    if (end == -1 || end == shown.size()) {
        return shown;
    }
    return shown.first(end) + u'…';
}
