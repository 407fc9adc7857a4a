// SPDX-License-Identifier: GPL-3.0-or-later
#include "qttranslation.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibraryInfo>
#include <QTest>
#include <QTranslator>

// The translations are per application: each test removes what it installed.
class TestTranslation : public QObject {
    Q_OBJECT

private slots:
    void cleanup();
    void foldersInTheOrderTried();
    void startUpMakesTheLineEditMenuRussian_data();
    void startUpMakesTheLineEditMenuRussian();
    void firstFolderHoldingItWins();
    void noFolderHoldingItLeavesEnglish();
};

// Qt Test calls this after every test function and every data row. It finds translators only as
// children of the application object, so one given another parent would stay installed.
// findChildren returns its own list, so deleting a translator doesn't disturb the loop.
void TestTranslation::cleanup() {
    for (QTranslator *translator : QCoreApplication::instance()->findChildren<QTranslator *>()) {
        QCoreApplication::removeTranslator(translator);
        delete translator;
    }
}

void TestTranslation::foldersInTheOrderTried() {
    const QStringList folders = qtTranslationFolders();
    // A failed QCOMPARE returns from the test, so the indexing below is reached only with three
    // entries.
    QCOMPARE(folders.size(), 3);
    QCOMPARE(folders[0], QStringLiteral(":/translations"));
    // Comparing as QDir rather than as strings lets different spellings of one path match.
    QCOMPARE(QDir(folders[1]), QDir(QCoreApplication::applicationDirPath() + "/translations"));
#ifdef DEBIAN_QT_TRANSLATIONS
    // Qt's own: where Debian's qt6-translations-l10n puts them.
    QCOMPARE(QDir(folders[2]), QDir(QStringLiteral(DEBIAN_QT_TRANSLATIONS)));
#else
    // Qt's own, wherever the Qt built for Windows keeps them.
    QCOMPARE(QDir(folders[2]), QDir(QLibraryInfo::path(QLibraryInfo::TranslationsPath)));
#endif
}

// The entries of QLineEdit's standard context menu, as Qt 6.4 names them.
void TestTranslation::startUpMakesTheLineEditMenuRussian_data() {
    // The column names and types must match the QFETCH calls in the test, which runs once per row.
    QTest::addColumn<QString>("english");
    QTest::addColumn<QString>("russian");
    // The ampersand marks the shortcut letter and is part of the lookup key: "Undo" without it
    // would be a different source text.
    QTest::newRow("undo") << "&Undo"
                          << "&Отменить действие";
    QTest::newRow("redo") << "&Redo"
                          << "&Повторить действие";
    QTest::newRow("cut") << "Cu&t"
                         << "&Вырезать";
    QTest::newRow("copy") << "&Copy"
                          << "&Копировать";
    QTest::newRow("paste") << "&Paste"
                           << "В&ставить";
    QTest::newRow("delete") << "Delete"
                            << "Удалить";
    QTest::newRow("select all") << "Select All"
                                << "Выделить всё";
}

void TestTranslation::startUpMakesTheLineEditMenuRussian() {
    QFETCH(QString, english);
    QFETCH(QString, russian);
    const QByteArray source = english.toUtf8();
    // With no translator installed, translate returns the source text. Checking that first shows
    // that the Russian below comes from the install call, not from an earlier row.
    QCOMPARE(QCoreApplication::translate("QLineEdit", source), english);
    QVERIFY(installQtTranslation(*QCoreApplication::instance()));
    QCOMPARE(QCoreApplication::translate("QLineEdit", source), russian);
}

// A German file under the Russian name, in a folder before the real one.
void TestTranslation::firstFolderHoldingItWins() {
    const QString program = QCoreApplication::applicationDirPath();
    // Without this file the search could go on to the Russian folder, and the failure would look
    // like a wrong order.
    QVERIFY(QFile::exists(program + "/tst_translation-german/qtbase_ru.qm"));
    // The missing folder must be passed over, and the search must then stop at the German one:
    // "&Kopieren" rather than "&Копировать" proves both.
    QVERIFY(installQtTranslation(*QCoreApplication::instance(),
                                 {program + "/no-such-folder", program + "/tst_translation-german",
                                  program + "/tst_translation-russian"}));
    QCOMPARE(QCoreApplication::translate("QLineEdit", "&Copy"), QStringLiteral("&Kopieren"));
}

void TestTranslation::noFolderHoldingItLeavesEnglish() {
    const QString program = QCoreApplication::applicationDirPath();
    // The second folder exists but is expected to have no translation directly in it, so both
    // kinds of miss are covered.
    QVERIFY(!installQtTranslation(*QCoreApplication::instance(),
                                  {program + "/no-such-folder", program}));
    QCOMPARE(QCoreApplication::translate("QLineEdit", "&Copy"), QStringLiteral("&Copy"));
    // A failed install must not leave a translator behind as a child of the application.
    QVERIFY(QCoreApplication::instance()->findChildren<QTranslator *>().isEmpty());
}

// A QCoreApplication is enough here, because "QLineEdit" is only a translation context string and
// no widget is created.
QTEST_GUILESS_MAIN(TestTranslation)
#include "tst_translation.moc"
