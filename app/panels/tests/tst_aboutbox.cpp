// The about box: its title, copyright year, fixed size, and hiding on close
// so that it reopens where it was dragged.
#include "common/ZynUISettings.h"
#include "panels/ZynAboutTarvek3D.h"

#include <QDate>
#include <QLabel>
#include <QPushButton>
#include <QTextEdit>
#include <QtTest>

// Each test builds its own box on the stack, so closing the box must not delete it.
class TestAboutBox : public QObject
{
    Q_OBJECT
private slots:
    void contents();
    void dragAndReopen();
};

void TestAboutBox::contents()
{
    ZynAboutTarvek3D box(nullptr);
    QCOMPARE(box.objectName(), QString("ZynAboutTarvek3D"));
    QCOMPARE(box.windowTitle(),
        QString("Release Version: ") + ZynUISettings::GetInstance()->GetDetailedVersionString());
    QVERIFY(!ZynUISettings::GetInstance()->GetDetailedVersionString().isEmpty());
    // Equal minimum and maximum sizes are what keeps the user from resizing the box.
    QCOMPARE(box.minimumSize(), QSize(717, 428));
    QCOMPARE(box.maximumSize(), QSize(717, 428));
    QCOMPARE(box.windowModality(), Qt::ApplicationModal);
    QVERIFY(!(box.windowFlags() & Qt::WindowMaximizeButtonHint));
    QVERIFY(!(box.windowFlags() & Qt::WindowMinimizeButtonHint));

    auto* copyright = box.findChild<QLabel*>("label_4");
    QVERIFY(copyright);
    const QString year = QString::number(QDate::currentDate().year());
    QCOMPARE(copyright->text(), QString::fromUtf8("\u00A9 ") + year + " " + ZynAboutTarvek3D::MakerName);
    // Children are found by object name and type together: this one is a label in spite of its
    // name, and another widget class would give null.
    auto* makerLogo = box.findChild<QLabel*>("pushButton_2");
    QVERIFY(makerLogo && makerLogo->pixmap() && !makerLogo->pixmap()->isNull());
    auto* logo = box.findChild<QPushButton*>("Tarvek3DLogo");
    QVERIFY(logo && !logo->icon().isNull());
    auto* notice = box.findChild<QTextEdit*>("textEdit");
    QVERIFY(notice && notice->isReadOnly());
    // Blank lines separate the paragraphs, so three pieces mean three paragraphs.
    QCOMPARE(notice->toPlainText().split("\n\n").size(), 3);
    QVERIFY(notice->toPlainText().startsWith('\n'));
    QCOMPARE(box.findChild<QLabel*>("label_3")->text(), QString("System Design and Prediction Tool"));
}

void TestAboutBox::dragAndReopen()
{
    ZynAboutTarvek3D box(nullptr);
    box.show();
    // The window system may still place the window while it appears, so the start position is read
    // only afterwards.
    QVERIFY(QTest::qWaitForWindowExposed(&box));
    const QPoint start = box.pos();
    QTest::mousePress(&box, Qt::LeftButton, Qt::NoModifier, QPoint(20, 20));
    // Built by hand because QTest::mouseMove takes no button, while a drag needs the left one
    // reported as held. From (20, 20) to (70, 50) the box must move by (50, 30).
    QMouseEvent move(QEvent::MouseMove, QPoint(70, 50), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&box, &move);
    QTest::mouseRelease(&box, Qt::LeftButton, Qt::NoModifier, QPoint(70, 50));
    const QPoint dragged = box.pos();
    QCOMPARE(dragged, start + QPoint(50, 30));

    box.close();
    QVERIFY(!box.isVisible());
    box.show();
    QVERIFY(box.isVisible());
    // Showing the box again must not centre it or restore its first position.
    QCOMPARE(box.pos(), dragged);
}

QTEST_MAIN(TestAboutBox)
#include "tst_aboutbox.moc"
