// Message boxes: every button reachable with Alt and a letter of its own,
// in each script the translations use.
#include "common/Dialogs.h"

#include <QAbstractButton>
#include <QtTest>

class TestDialogs : public QObject {
    Q_OBJECT
private slots:
    // Each row gives the texts for Save, Discard and Cancel, in that order, and the texts
    // AddMnemonics should leave on those buttons.
    void messageButtonsGetMnemonics_data()
    {
        QTest::addColumn<QStringList>("texts"); // Save, Discard, Cancel as a language shows them
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("English") << QStringList { "Save", "Discard", "Cancel" } << QStringList { "&Save", "&Discard", "&Cancel" };
        QTest::newRow("Russian: two start alike") << QStringList { "Сохранить", "Не сохранять", "Отмена" }
                                                  << QStringList { "&Сохранить", "&Не сохранять", "&Отмена" };
        QTest::newRow("German") << QStringList { "Speichern", "Verwerfen", "Abbrechen" }
                                << QStringList { "&Speichern", "&Verwerfen", "&Abbrechen" };
        // Save and Skip both start with S: Save keeps it and Skip takes k, the next letter not
        // already used.
        QTest::newRow("one letter for two") << QStringList { "Save", "Skip", "Cancel" } << QStringList { "&Save", "S&kip", "&Cancel" };
        // Where the texts have no Latin letters, each button is expected to get a bracketed letter
        // after its text: S, D and C for Save, Discard and Cancel.
        QTest::newRow("Japanese") << QStringList { "保存", "破棄", "キャンセル" } << QStringList { "保存(&S)", "破棄(&D)", "キャンセル(&C)" };
        // The marked v stays, and Discard and Cancel still get their first letters.
        QTest::newRow("a mark already there stays") << QStringList { "Sa&ve", "Discard", "Cancel" }
                                                    << QStringList { "Sa&ve", "&Discard", "&Cancel" };
    }

    void messageButtonsGetMnemonics()
    {
        QFETCH(QStringList, texts);
        QFETCH(QStringList, expected);
        QMessageBox box(QMessageBox::Question, "ZR417A", "Save the rows?", QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel);
        // This fixed order lines texts[i] and expected[i] up with the same button.
        const QMessageBox::StandardButton order[] = { QMessageBox::Save, QMessageBox::Discard, QMessageBox::Cancel };
        for (int i = 0; i < 3; ++i)
            box.button(order[i])->setText(texts[i]);
        // Runs after all three texts are set, so it sees the texts that the row gives.
        AddMnemonics(box);
        for (int i = 0; i < 3; ++i)
            QCOMPARE(box.button(order[i])->text(), expected[i]);
    }
};

QTEST_MAIN(TestDialogs)
#include "tst_dialogs.moc"
