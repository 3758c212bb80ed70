// The small windows of the processor settings window: the channel and
// equalisation clipboards (questions, signals, closing that only hides) and
// the save-output-channels window (Select All, closing), and dragging all three.
#include "dialogs/processors/ZynChannelClipboardOptions.h"
#include "dialogs/processors/ZynPlotClipboardOptions.h"
#include "dialogs/processors/ZynSaveOutputChannels.h"

#include "WindowDragging.h"
#include "tests/support/ScriptedMessageHandler.h"
#include "ui_ZynChannelClipboardOptions.h"
#include "ui_ZynPlotClipboardOptions.h"
#include "ui_ZynSaveOutputChannels.h"
#include "widgets/ZynCustomComboBox.h"
#include "widgets/tests/WidgetTestSetup.h"

#include <QtTest>

#include <algorithm>
#include <memory>

namespace {

const Qt::WindowFlags kClipboardFlags = Qt::Window | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint
    | Qt::CustomizeWindowHint | Qt::WindowCloseButtonHint;

// The parameterless signals of a dialog, by name, in emission order.
class SignalLog : public QObject
{
    Q_OBJECT
public:
    void listen(QObject* dialog, const QList<QByteArray>& signalNames)
    {
        for (const QByteArray& name : signalNames) {
            const QByteArray signal = QByteArray::number(QSIGNAL_CODE) + name + "()";
            QVERIFY(connect(dialog, signal.constData(), this, SLOT(heard())));
        }
    }
    QStringList events;

private slots:
    void heard() { events << sender()->metaObject()->method(senderSignalIndex()).name(); }
};

void verifyClipboardWindow(QDialog& dialog, const QString& title, QSize size,
    const QList<QPushButton*>& buttons, const QString& accessibleName)
{
    QCOMPARE(dialog.windowTitle(), title);
    QCOMPARE(dialog.minimumSize(), size);
    QCOMPARE(dialog.maximumSize(), size);
    // The platform may add its system menu.
    QCOMPARE(dialog.windowFlags() & ~Qt::WindowSystemMenuHint, kClipboardFlags);
    QCOMPARE(dialog.windowModality(), Qt::ApplicationModal);
    QCOMPARE(dialog.focusPolicy(), Qt::StrongFocus);
    QCOMPARE(dialog.contextMenuPolicy(), Qt::NoContextMenu);
    for (QPushButton* button : buttons)
        QCOMPARE(button->accessibleName(), accessibleName);
}

const QString kChannelOverwrite
    = "Confirm Overwrite \n\nAre you sure you want to overwrite the current Channel settings?";
const QString kEqualizationOverwrite
    = "Confirm Overwrite \n\nAre you sure you want to overwrite the current Equalization settings?";

} // namespace

class TestProcessorDialogs : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { WidgetTestSetup::initialize(); }
    void init();
    void cleanup();
    void channelDialogForm();
    void channelPasteAndReset();
    void channelClosingWays_data();
    void channelClosingWays();
    void plotDialogForm();
    void plotCopyButtons_data();
    void plotCopyButtons();
    void plotPasteAndReuse();
    void saveOutputChannelsForm();
    void saveOutputChannelsSelectAll();
    void saveOutputChannelsClosing();
    void dragging();

private:
    std::unique_ptr<ScriptedMessageHandler> m_messages;
    SignalLog m_log;
};

void TestProcessorDialogs::init()
{
    m_messages = std::make_unique<ScriptedMessageHandler>();
    m_log.events.clear();
}

void TestProcessorDialogs::cleanup()
{
    m_messages.reset();
}

void TestProcessorDialogs::channelDialogForm()
{
    ZynChannelClipboardOptions dialog;
    verifyClipboardWindow(dialog, "  Clipboard Option and Saved Settings", QSize(340, 210),
        { dialog.ui->copyButton, dialog.ui->pasteButton, dialog.ui->resetPushBtn, dialog.ui->cancelButton },
        "Push_Btn");
    for (QLineEdit* field : { dialog.ui->SigProcLabel, dialog.ui->ChannelLabel, dialog.ui->OutputChannelLabel,
             dialog.ui->SettingLabel })
        QVERIFY(!field->isEnabled());
    QCOMPARE(dialog.ui->label_4->text(), QString("Setting: "));
    QCOMPARE(dialog.ui->pasteButton->text(), QString("PASTE"));
    QCOMPARE(dialog.ui->resetPushBtn->size(), QSize(150, 28));
}

void TestProcessorDialogs::channelPasteAndReset()
{
    ZynChannelClipboardOptions dialog;
    m_log.listen(
        &dialog, { "copyButtonClicked", "pasteButtonClicked", "resetButtonClicked", "recallEventFilter" });
    dialog.show();

    // No changes nothing and keeps the dialog open.
    m_messages->answers = { ZYN_RESPONSE_NO, ZYN_RESPONSE_NO };
    dialog.ui->SettingLabel->setText("High Pass Filter");
    dialog.ui->pasteButton->click();
    dialog.ui->resetPushBtn->click();
    QCOMPARE(m_log.events, QStringList());
    QVERIFY(dialog.isVisible());
    QCOMPARE(m_messages->texts(),
        (QStringList { kChannelOverwrite,
            "Confirm Reset \n\nAre you sure you want to reset the current High Pass Filter settings?" }));
    for (const ScriptedMessageHandler::Message& message : m_messages->messages) {
        QCOMPARE(message.type, ZYN_MESSAGE_QUESTION);
        QCOMPARE(message.title, QString());
        QCOMPARE(message.timeout, -1);
    }

    // Yes emits the request and closes.
    m_messages->answers = { ZYN_RESPONSE_YES };
    dialog.ui->pasteButton->click();
    QCOMPARE(m_log.events, (QStringList { "pasteButtonClicked", "recallEventFilter" }));
    QVERIFY(dialog.isHidden());

    m_log.events.clear();
    dialog.show();
    dialog.ui->SettingLabel->setText("Parametric");
    m_messages->answers = { ZYN_RESPONSE_YES };
    dialog.ui->resetPushBtn->click();
    QCOMPARE(m_messages->texts().last(),
        QString("Confirm Reset \n\nAre you sure you want to reset the current Parametric settings?"));
    QCOMPARE(m_log.events, (QStringList { "resetButtonClicked", "recallEventFilter" }));
    QVERIFY(dialog.isHidden());
}

void TestProcessorDialogs::channelClosingWays_data()
{
    QTest::addColumn<QString>("way");
    QTest::addColumn<QStringList>("events");
    QTest::newRow("copy") << "copy" << QStringList { "copyButtonClicked", "recallEventFilter" };
    // Cancel tells the owner, and so does the close that follows.
    QTest::newRow("cancel") << "cancel" << QStringList { "recallEventFilter", "recallEventFilter" };
    QTest::newRow("title-bar close") << "close" << QStringList { "recallEventFilter" };
    QTest::newRow("escape") << "escape" << QStringList { "recallEventFilter" };
}

void TestProcessorDialogs::channelClosingWays()
{
    QFETCH(QString, way);
    QFETCH(QStringList, events);
    ZynChannelClipboardOptions dialog;
    m_log.listen(
        &dialog, { "copyButtonClicked", "pasteButtonClicked", "resetButtonClicked", "recallEventFilter" });
    dialog.show();
    if (way == "copy")
        dialog.ui->copyButton->click();
    else if (way == "cancel")
        dialog.ui->cancelButton->click();
    else if (way == "escape")
        QTest::keyClick(&dialog, Qt::Key_Escape);
    else
        QVERIFY(!dialog.close()); // the close event is ignored: the dialog only hides
    QCOMPARE(m_log.events, events);
    QVERIFY(dialog.isHidden());
    QVERIFY(m_messages->messages.empty());
    // The same object serves the next use.
    dialog.show();
    QVERIFY(dialog.isVisible());
}

void TestProcessorDialogs::plotDialogForm()
{
    ZynPlotClipboardOptions dialog;
    const QList<QPushButton*> buttons { dialog.ui->pasteButton, dialog.ui->CopyOutputEq, dialog.ui->CopyParEq,
        dialog.ui->CopyHighFilter, dialog.ui->CopyLowFilter, dialog.ui->CopyShapingEq, dialog.ui->CopyAllPass,
        dialog.ui->cancelButton };
    verifyClipboardWindow(
        dialog, "Clipboard Options and Saved Settings", QSize(320, 395), buttons, "plotcb_cancelBtn");
    QStringList captions;
    for (QPushButton* button : buttons) {
        captions << button->text();
        QCOMPARE(button->size(), QSize(300, 30));
    }
    QCOMPARE(captions,
        (QStringList { "Paste", "Copy Output Equalization", "Copy Output Parametric EQ",
            "Copy High Pass Filter", "Copy Low Pass Filter", "Copy Output Velform EQ", "Copy All Pass Filter",
            "Cancel" }));
    // The buttons stand in this order, top to bottom.
    for (int i = 1; i < buttons.size(); ++i)
        QCOMPARE(dialog.layout()->indexOf(buttons[i]), dialog.layout()->indexOf(buttons[i - 1]) + 1);
}

void TestProcessorDialogs::plotCopyButtons_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("signal");
    QTest::newRow("output") << "CopyOutputEq"
                            << "copyOutputEqButtonClicked";
    QTest::newRow("parametric") << "CopyParEq"
                                << "copyParEqButtonClicked";
    QTest::newRow("high pass") << "CopyHighFilter"
                               << "copyHighFilterButtonClicked";
    QTest::newRow("low pass") << "CopyLowFilter"
                              << "copyLowFilterButtonClicked";
    QTest::newRow("shaping") << "CopyShapingEq"
                             << "copyShapingEqButtonClicked";
    QTest::newRow("all pass") << "CopyAllPass"
                              << "copyAllPassEqButtonClicked";
    QTest::newRow("cancel") << "cancelButton" << QString();
}

void TestProcessorDialogs::plotCopyButtons()
{
    QFETCH(QString, button);
    QFETCH(QString, signal);
    ZynPlotClipboardOptions dialog;
    m_log.listen(&dialog,
        { "pasteButtonClicked", "copyOutputEqButtonClicked", "copyParEqButtonClicked",
            "copyHighFilterButtonClicked", "copyLowFilterButtonClicked", "copyShapingEqButtonClicked",
            "copyAllPassEqButtonClicked" });
    dialog.show();
    dialog.findChild<QPushButton*>(button)->click();
    QCOMPARE(m_log.events, signal.isEmpty() ? QStringList() : QStringList { signal });
    QVERIFY(dialog.isHidden());
    QVERIFY(m_messages->messages.empty());
}

void TestProcessorDialogs::plotPasteAndReuse()
{
    ZynPlotClipboardOptions dialog;
    m_log.listen(&dialog, { "pasteButtonClicked", "copyHighFilterButtonClicked" });
    // The owner's captions stay through copy, hide and show.
    dialog.ui->pasteButton->setText("Paste High Pass Filter");
    dialog.ui->SigProcLabel->setText("Processor 1");
    dialog.show();
    dialog.ui->CopyHighFilter->click();
    QVERIFY(dialog.isHidden());
    dialog.show();
    QCOMPARE(dialog.ui->pasteButton->text(), QString("Paste High Pass Filter"));
    QCOMPARE(dialog.ui->SigProcLabel->text(), QString("Processor 1"));

    m_log.events.clear();
    m_messages->answers = { ZYN_RESPONSE_NO };
    dialog.ui->pasteButton->click();
    QCOMPARE(m_log.events, QStringList());
    QVERIFY(dialog.isVisible());
    m_messages->answers = { ZYN_RESPONSE_YES };
    dialog.ui->pasteButton->click();
    QCOMPARE(m_log.events, QStringList { "pasteButtonClicked" });
    QVERIFY(dialog.isHidden());
    QCOMPARE(m_messages->texts(), (QStringList { kEqualizationOverwrite, kEqualizationOverwrite }));
    QCOMPARE(m_messages->messages.front().type, ZYN_MESSAGE_QUESTION);

    // The title-bar close only hides.
    dialog.show();
    QVERIFY(!dialog.close());
    QVERIFY(dialog.isHidden());
}

void TestProcessorDialogs::saveOutputChannelsForm()
{
    ZynSaveOutputChannels window;
    QCOMPARE(window.windowTitle(), QString("Form"));
    QCOMPARE(window.windowModality(), Qt::WindowModal);
    QCOMPARE(window.size(), QSize(717, 399));
    QCOMPARE(window.minimumSize(), QSize(717, 393));
    QCOMPARE(window.maximumHeight(), 426);
    QComboBox* snapshots = window.ui->comboBox;
    QCOMPARE(snapshots->count(), 12);
    QCOMPARE(snapshots->currentText(), QString("  Active Snapshot"));
    for (int n = 1; n <= 11; ++n)
        QCOMPARE(snapshots->itemText(n), QStringLiteral("  Snapshot %1").arg(n));
    QVERIFY(qobject_cast<ZynComboBoxDelegate*>(snapshots->itemDelegate()));
    QVERIFY(window.styleSheet().contains(":/Images/Check-box.png"));
    QVERIFY(window.styleSheet().contains(":/Images/Checkbox-selected.png"));
    const QList<QCheckBox*> channels = window.findChildren<QCheckBox*>(QRegularExpression("^channel_\\d+$"));
    QCOMPARE(channels.size(), 16);
    for (const QCheckBox* box : channels)
        QVERIFY(!box->isChecked());
}

void TestProcessorDialogs::saveOutputChannelsSelectAll()
{
    ZynSaveOutputChannels window;
    window.show();
    const QList<QCheckBox*> channels = window.findChildren<QCheckBox*>(QRegularExpression("^channel_\\d+$"));
    const auto checkedCount = [&] {
        return std::count_if(
            channels.begin(), channels.end(), [](QCheckBox* box) { return box->isChecked(); });
    };
    window.ui->channel_3->click();
    QCOMPARE(checkedCount(), 1);
    QTest::mouseClick(window.ui->snapshotSelectAllBtn, Qt::LeftButton);
    QVERIFY(window.ui->snapshotSelectAllBtn->isChecked());
    QCOMPARE(checkedCount(), 16);
    // A box unticked by hand leaves Select All as it is; unticking it clears all.
    window.ui->channel_16->click();
    window.ui->channel_1->click();
    QVERIFY(window.ui->snapshotSelectAllBtn->isChecked());
    QCOMPARE(checkedCount(), 14);
    QTest::mouseClick(window.ui->snapshotSelectAllBtn, Qt::LeftButton);
    QCOMPARE(checkedCount(), 0);
}

void TestProcessorDialogs::saveOutputChannelsClosing()
{
    ZynSaveOutputChannels window;
    for (QPushButton* button : { window.ui->saveBtn, window.ui->CancelBtn, window.ui->popUpCloseBtn }) {
        window.show();
        window.ui->comboBox->setCurrentIndex(4);
        window.ui->channel_2->setChecked(true);
        button->click();
        QVERIFY(window.isHidden());
        QCOMPARE(window.ui->comboBox->currentIndex(), 4);
        QVERIFY(window.ui->channel_2->isChecked());
        QVERIFY(!window.ui->channel_1->isChecked());
    }
    QVERIFY(m_messages->messages.empty());
}

void TestProcessorDialogs::dragging()
{
    ZynChannelClipboardOptions channel;
    ZynPlotClipboardOptions plot;
    ZynSaveOutputChannels save;
    for (QWidget* window :
        { static_cast<QWidget*>(&channel), static_cast<QWidget*>(&plot), static_cast<QWidget*>(&save) }) {
        verifyWindowDragging(window);
        if (QTest::currentTestFailed())
            return;
        window->hide();
    }
}

QTEST_MAIN(TestProcessorDialogs)
#include "tst_processordialogs.moc"
