// The main window's inventory chain: one inventory model under the visible
// filter and the typed filters of the loudspeaker, processor, microphone and
// switch tables.
#include "main/ZynHomePage.h"
#include "panels/models/ZynInventoryFilterModel.h"
#include "panels/models/ZynInventoryModel.h"

#include <QtTest>

class TestMainInventory : public QObject
{
    Q_OBJECT
private slots:
    void chainOfTheMainWindow();
};

void TestMainInventory::chainOfTheMainWindow()
{
    ZynHomePage window;
    window.show();
    ZynInventoryModel* inventory = window.GetInventoryModel();
    QVERIFY(inventory);
    QCOMPARE(inventory->parent(), &window);
    QCOMPARE(window.GetVisibleInventoryModel()->sourceModel(), inventory);
    // Each typed table must sit on the visible filter and not directly on the inventory, so that
    // the visible filter decides first what any table can show. The filter is also their QObject
    // parent, which ties their lifetime to it.
    for (ZynTypedInventoryModel* table :
        { window.GetLoudspeakerInventoryModel(), window.GetProcessorInventoryModel(),
            window.GetMicrophoneInventoryModel(), window.GetSwitchInventoryModel() }) {
        QCOMPARE(table->sourceModel(), window.GetVisibleInventoryModel());
        QCOMPARE(table->parent(), window.GetVisibleInventoryModel());
    }

    QVERIFY(inventory->AddItem("Fly", "fly-id", ZYN_INVENTORY_FLOWN_ARRAY, true));
    QVERIFY(inventory->AddItem("Amp", "amp-id", ZYN_INVENTORY_PROCESSOR, true, "Marrick 408"));
    QVERIFY(inventory->AddItem("Mic", "mic-id", ZYN_INVENTORY_MICROPHONE, true));
    QVERIFY(inventory->AddItem("Box", "box-id", ZYN_INVENTORY_GEOMETRY, true));
    ZynTypedInventoryModel* speakers = window.GetLoudspeakerInventoryModel();
    QCOMPARE(speakers->rowCount(), 1);
    QCOMPARE(speakers->index(0, 0).data().toString(), QString("Fly"));
    // Column 1 shows readable text derived from the type constant; no such text was passed to
    // AddItem.
    QCOMPARE(speakers->index(0, 1).data().toString(), QString("Flown Loudspeaker System"));
    QCOMPARE(window.GetProcessorInventoryModel()->rowCount(), 1);
    QCOMPARE(window.GetMicrophoneInventoryModel()->rowCount(), 1);
    // Of the four items the switch table takes three: Fly, Amp and Mic. The geometry item Box is
    // the one left out, so a lookup by its id must give an invalid index.
    QCOMPARE(window.GetSwitchInventoryModel()->rowCount(), 3);
    QVERIFY(!window.GetSwitchInventoryModel()->FindById("box-id").isValid());
}

QTEST_MAIN(TestMainInventory)
#include "tst_inventory.moc"
