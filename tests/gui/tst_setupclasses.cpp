// SPDX-License-Identifier: GPL-3.0-or-later
// The set-up window's class runs: the class's history, its preview and swaps, a new class.
#include "GuiTestSupport.h"

#include "history/HistoryPath.h"
#include "history/HistoryStore.h"
#include "setup/HistoryPlace.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>
#include <QSpinBox>
#include <QSqlDatabase>
#include <QTimer>
#include <QTreeWidget>

using namespace sorario::test;

namespace {

// A set-up window whose classes and their history live in its own folder.
struct ClassFixture : SetupFixture
{
    const QString history;

    explicit ClassFixture(const QString &server = {})
        : SetupFixture(200, 1)
        , history(server.isEmpty() ? dir.filePath(u"h.sqlite"_s) : server)
    {
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, dir.path());
        qputenv("SORARIO_HISTORY", history.toUtf8());
        open();
    }
    ~ClassFixture() { qunsetenv("SORARIO_HISTORY"); }
};

} // namespace

class TestSetupClasses : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // A class's preview: 入れ替え changes one question, and what prints and is recorded
    // is what the preview listed; the class is offered again and 「履歴」 shows the sheet.
    void classRun()
    {
        ClassFixture f;
        control<QComboBox>(f.w.get(), "cboClass")->setEditText(u"2年B組"_s);
        f.press("Command5");
        f.dialogs.previewSwaps = {{0, 2}, {0, 9}}; // the third and the last of ten
        f.dialogs.previewAnswers.enqueue(true);
        f.dialogs.messageAnswers.enqueue(MessageAnswer::Yes); // a new class
        f.press("cmdPreview");
        const QList<QuestionRecord> before = f.dialogs.previewSheets.value(0).value(0);
        const QList<QuestionRecord> after = f.dialogs.previewSheets.value(1).value(0);
        QVERIFY(after.value(2) != before.value(2));
        QVERIFY(after.value(9) != before.value(9));
        QCOMPARE(after.mid(0, 2) + after.mid(3, 6), before.mid(0, 2) + before.mid(3, 6));
        const QList<RecordedRun> runs = HistoryStore(f.history).runs(u"2年B組"_s).value;
        QCOMPARE(runs.size(), 1);
        QCOMPARE(runs[0].sheets.value(0).questions, after);

        f.open();
        auto *classes = control<QComboBox>(f.w.get(), "cboClass");
        QCOMPARE(classes->count(), 1);
        classes->setEditText(classes->itemText(0));
        RecordedRun other;
        other.className = u"3A"_s;
        other.sheets = {{u"12071030"_s, QDateTime(QDate(2026, 12, 7), QTime(10, 30, 15)), {}}};
        QCOMPARE(failureOf(HistoryStore(f.history).record(other)), QString());
        int listed = 0, questions = 0;
        QString note;
        QString found;
        QTimer::singleShot(0, [&] {
            QWidget *window = QApplication::activeModalWidget();
            auto *sheets = control<QTreeWidget>(window, "lstSheets");
            listed = sheets->topLevelItemCount();
            questions = control<QListWidget>(window, "lstQuestions")->count();
            click(window, "cmdPreview"); // the bank came from no file: a note, and the preview all the same
            note = control<QLabel>(window, "lblNote")->text();
            control<QLineEdit>(window, "txtFind")->setText(u"S(SheetNo.:12071030)"_s); // pasted from a sheet
            control<QPushButton>(window, "cmdFind")->click();
            found = control<QComboBox>(window, "cboClass")->currentText() + u' '
                + sheets->currentItem()->text(1) + u' ' + sheets->currentItem()->text(0);
            window->close();
        });
        f.press("cmdHistory");
        QCOMPARE(listed, 1);
        QCOMPARE(questions, after.size());
        QCOMPARE(note, u"記録された問題ファイルがありません。"_s);
        QCOMPARE(f.dialogs.kinds().last(), u"preview"_s);
        QCOMPARE(found, u"3A 12071030 2026/12/07 10:30:15"_s);
        SORARIO_POSIX_ONLY("poppler's pdftotext reads what printed");
        QProcess text;
        text.start(u"pdftotext"_s, {f.pdf(), u"-"_s});
        QVERIFY(text.waitForFinished());
        const QString printed = QString::fromUtf8(text.readAllStandardOutput());
        const auto third
            = [](const QuestionRecord &q) { return u"( 3) "_s + q.QuestionText.section(u'（', 0, 0); };
        QVERIFY(printed.contains(third(after[2])));
        QVERIFY(!printed.contains(third(before[2])));
    }

    // A class not seen before is asked about: いいえ runs nothing, はい runs and records the
    // document; the next window opens on the class and its K, and a name spelled alike is no
    // new class.
    void newClass()
    {
        ClassFixture f;
        control<QComboBox>(f.w.get(), "cboClass")->setEditText(u"２年Ｂ組"_s);
        control<QSpinBox>(f.w.get(), "spnAvoidRecent")->setValue(2);
        f.press("Command5");
        f.dialogs.saveAnswers.enqueue(f.dir.filePath(u"t.odt"_s));
        for (const MessageAnswer answer : {MessageAnswer::No, MessageAnswer::Yes}) {
            f.dialogs.messageAnswers.enqueue(answer);
            f.press("cmdDocument");
        }
        QCOMPARE(f.dialogs.kinds(), (QStringList {u"message"_s, u"message"_s, u"save"_s}));
        QCOMPARE(f.dialogs.shown[0].text, u"新しいクラス「２年Ｂ組」を作りますか"_s);
        QCOMPARE(HistoryStore(f.history).runs(u"２年Ｂ組"_s).value.size(), 1);
        f.open();
        QCOMPARE(control<QComboBox>(f.w.get(), "cboClass")->currentText(), u"２年Ｂ組"_s);
        QCOMPARE(control<QSpinBox>(f.w.get(), "spnAvoidRecent")->text(), u"最近の 2 回のテスト"_s);
        control<QComboBox>(f.w.get(), "cboClass")->setEditText(u"2年b組"_s);
        f.dialogs.shown.clear();
        f.dialogs.saveAnswers.enqueue(f.dir.filePath(u"t.odt"_s));
        f.press("Command5");
        f.press("cmdDocument");
        QCOMPARE(f.dialogs.kinds(), QStringList {u"save"_s});
    }

    // With the history's server away the teacher is asked, once: いいえ prints nothing,
    // はい prints without leaving out the class's recent questions.
    void serverAway()
    {
        if (!QSqlDatabase::isDriverAvailable(u"QPSQL"_s))
            QSKIP("this build has no PostgreSQL driver");
        ClassFixture f(u"postgresql://teacher@127.0.0.1:1/grade?sslmode=disable"_s);
        control<QComboBox>(f.w.get(), "cboClass")->setEditText(u"2B"_s);
        control<QSpinBox>(f.w.get(), "spnAvoidRecent")->setValue(2);
        f.press("Command5");
        f.dialogs.messageAnswers.enqueue(MessageAnswer::No);
        f.press("cmdPreview");
        QVERIFY(!QFile::exists(f.pdf()));
        f.dialogs.messageAnswers.enqueue(MessageAnswer::Yes);
        f.dialogs.previewAnswers.enqueue(true);
        f.press("cmdPreview");
        QVERIFY(QFile::exists(f.pdf()));
        QCOMPARE(f.dialogs.kinds(), (QStringList {u"message"_s, u"message"_s, u"preview"_s}));
        const QString asked = f.dialogs.shown[0].text;
        QVERIFY(asked.startsWith(
            u"クラスの履歴のサーバーにつながりません。ネットワークとサーバーを確かめてください。\n"
            "127.0.0.1:1/grade（teacher）\n"_s));
        QVERIFY(asked.endsWith(u"\nこの印刷は履歴に記録しません。\n最近の問題を除かずに印刷しますか？"_s));
    }

    // 「保存先…」 keeps the server chosen, without a password, and shows it again;
    // このコンピューター takes it back.
    void historyPlace()
    {
        ClassFixture f;
        qunsetenv("SORARIO_HISTORY");
        const auto choose = [&f](const std::function<void(QWidget *)> &script) {
            QTimer::singleShot(0, [script] {
                QWidget *dialog = QApplication::activeModalWidget();
                script(dialog);
                control<QDialogButtonBox>(dialog, "buttons")->button(QDialogButtonBox::Ok)->click();
            });
            f.press("cmdHistoryPlace");
        };
        choose([](QWidget *dialog) {
            control<QRadioButton>(dialog, "optServer")->setChecked(true);
            control<QLineEdit>(dialog, "txtHost")->setText(u"127.0.0.1"_s);
            control<QSpinBox>(dialog, "spnPort")->setValue(1);
            control<QLineEdit>(dialog, "txtDatabase")->setText(u"grade2"_s);
            control<QLineEdit>(dialog, "txtUser")->setText(u"tanaka"_s);
            control<QCheckBox>(dialog, "chkVerify")->setChecked(false);
        });
        QCOMPARE(WindowHistoryLocation(f.m), u"postgresql://tanaka@127.0.0.1:1/grade2?sslmode=require"_s);
        QString host;
        bool verify = true;
        choose([&host, &verify](QWidget *dialog) {
            host = control<QLineEdit>(dialog, "txtHost")->text();
            verify = control<QCheckBox>(dialog, "chkVerify")->isChecked();
            control<QRadioButton>(dialog, "optThisComputer")->setChecked(true);
        });
        QCOMPARE(host, u"127.0.0.1"_s);
        QCOMPARE(verify, false);
        QCOMPARE(WindowHistoryLocation(f.m), DefaultHistoryFile());
        // A server named without sslmode has its certificate checked.
        QCOMPARE(ServerChoiceOf(u"postgresql://tanaka@127.0.0.1/grade2"_s)->verifyCertificate, true);
    }

    // Only a server that wants a password has the teacher asked for it; cancelled, the
    // history stays as it was; typed, it is kept for the session.
    void signInAgain()
    {
        ScriptedDialogs dialogs;
        const QString uri = u"postgresql://tanaka@127.0.0.1:1/grade2"_s;
        const QString noPassword = u"fe_sendauth: no password supplied"_s;
        HistoryStore store(uri);
        QVERIFY(!SignInAgain(dialogs, store, HistoryFault::ServerAway, noPassword));
        QVERIFY(
            !SignInAgain(dialogs, store, HistoryFault::LoginRefused, u"password authentication failed"_s));
        QCOMPARE(dialogs.shown.size(), 0);
        QVERIFY(!SignInAgain(dialogs, store, HistoryFault::LoginRefused, noPassword));
        QCOMPARE(store.path(), uri);
        dialogs.inputAnswers.enqueue(u"secret"_s);
        QVERIFY(SignInAgain(dialogs, store, HistoryFault::LoginRefused, noPassword));
        QCOMPARE(dialogs.shown.value(1).text,
            u"クラスの履歴のサーバー 127.0.0.1:1/grade2（tanaka） のパスワード："_s);
        QCOMPARE(store.path(), u"postgresql://tanaka:secret@127.0.0.1:1/grade2"_s);
        QCOMPARE(SessionLocation(uri), u"postgresql://tanaka:secret@127.0.0.1:1/grade2"_s);
    }
};

QTEST_MAIN(TestSetupClasses)
#include "tst_setupclasses.moc"
