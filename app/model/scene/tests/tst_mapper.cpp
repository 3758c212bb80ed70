/*
 * Checks the shared mapper that announces property changes as Qt signals: its single instance, the
 * order of its signals, when it emits, and the values that default arguments carry. Each test
 * fetches the instance with GetInstance, and cleanup deletes it afterwards, so connections and
 * state do not pass from one test to the next.
 */
#include "model/scene/ZynObjectPropertiesMapper.h"
#include "model/scene/ZynPrimitiveProperties.h"

#include <QSignalSpy>
#include <QtTest>

namespace {

// Records the flags in order of arrival. The slots have no default arguments, so a recorded value
// is the one the signal carried.
class Receiver : public QObject
{
    Q_OBJECT

public:
    QList<bool> settings;
    QList<bool> checkBoxes;

public slots:
    void UpdateObjectSettings(bool flag) { settings.append(flag); }
    void UpdatePredictionAndThroughCheckBoxesInUI(ZynObject*, bool flag) { checkBoxes.append(flag); }
};

} // namespace

class TestMapper : public QObject
{
    Q_OBJECT

private slots:
    void cleanup() { ZynObjectPropertiesMapper::DeleteInstance(); }
    void singleInstance();
    void propertiesUpdated();
    void trimmedProcessorTexts();
    void defaultArguments();
};

void TestMapper::singleInstance()
{
    ZynObjectPropertiesMapper* first = ZynObjectPropertiesMapper::GetInstance();
    QCOMPARE(ZynObjectPropertiesMapper::GetInstance(), first);
    // Without a parent no other QObject deletes the instance; DeleteInstance has to do it.
    QVERIFY(!first->parent());
    QVERIFY(!first->currentProperties);
    // 23 signals (two of them from default arguments), in declaration order.
    const QMetaObject* meta = first->metaObject();
    // Starting at methodOffset leaves out the signals inherited from QObject. A signal with a
    // default argument is listed a second time without it, which also shifts the positions checked
    // below.
    QStringList signalNames;
    for (int i = meta->methodOffset(); i < meta->methodCount(); ++i) {
        if (meta->method(i).methodType() == QMetaMethod::Signal)
            signalNames << meta->method(i).name();
    }
    QCOMPARE(signalNames.size(), 23);
    QCOMPARE(signalNames.first(), QStringLiteral("ArraySignal"));
    QCOMPARE(signalNames.at(3), QStringLiteral("updateObjectSettings"));
    QCOMPARE(signalNames.at(8), QStringLiteral("updatePredictionAndThroughCheckBoxesInUI"));
    QCOMPARE(signalNames.last(), QStringLiteral("updatePredictionStatus"));
}

void TestMapper::propertiesUpdated()
{
    ZynObjectPropertiesMapper* mapper = ZynObjectPropertiesMapper::GetInstance();
    QSignalSpy updated(mapper, &ZynObjectPropertiesMapper::objectPropertiesUpdated);
    QSignalSpy disabled(mapper, &ZynObjectPropertiesMapper::disableModifierButton);
    // A null record is ignored: neither signal goes out, even though the flag is true.
    mapper->NotifyPropertiesUpdated(nullptr, true);
    QCOMPARE(updated.count(), 0);
    QCOMPARE(disabled.count(), 0);

    ZynPrimitiveProperties record;
    mapper->NotifyPropertiesUpdated(&record, true);
    QCOMPARE(updated.count(), 1);
    QCOMPARE(disabled.count(), 1);
    // The signal passes the address of the caller's record, not of a copy.
    QCOMPARE(updated.first().at(0).value<ZynPrimitiveProperties*>(), &record);
    QCOMPARE(updated.first().at(1).toBool(), true);
}

void TestMapper::trimmedProcessorTexts()
{
    ZynObjectPropertiesMapper* mapper = ZynObjectPropertiesMapper::GetInstance();
    QSignalSpy spy(mapper, &ZynObjectPropertiesMapper::insertVESKProcessor);
    // Spaces, tabs and line breaks go from both ends, while the space inside each text stays.
    mapper->RequestInsertVeskProcessor("  VESK 32\t", "\n Column A  ");
    QCOMPARE(spy.count(), 1);
    QCOMPARE(spy.first().at(0).toString(), QStringLiteral("VESK 32"));
    QCOMPARE(spy.first().at(1).toString(), QStringLiteral("Column A"));
}

void TestMapper::defaultArguments()
{
    ZynObjectPropertiesMapper* mapper = ZynObjectPropertiesMapper::GetInstance();
    Receiver receiver;
    connect(
        mapper, &ZynObjectPropertiesMapper::updateObjectSettings, &receiver, &Receiver::UpdateObjectSettings);
    connect(mapper, &ZynObjectPropertiesMapper::updatePredictionAndThroughCheckBoxesInUI, &receiver,
        &Receiver::UpdatePredictionAndThroughCheckBoxesInUI);
    emit mapper->updateObjectSettings();
    mapper->EmitUpdateObjectSettings(true);
    emit mapper->updatePredictionAndThroughCheckBoxesInUI(nullptr);
    // The first entry is the default of updateObjectSettings, false, and the second is the value
    // passed on by EmitUpdateObjectSettings. The check box signal defaults to true instead.
    QCOMPARE(receiver.settings, (QList<bool> { false, true }));
    QCOMPARE(receiver.checkBoxes, (QList<bool> { true }));
}

QTEST_MAIN(TestMapper)
#include "tst_mapper.moc"
