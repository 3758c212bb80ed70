// Reading of outside XML: the nesting limit and malformed documents.
#include "common/ZynXmlDocument.h"

#include <QDomDocument>
#include <QtTest>

namespace {
QByteArray nested(int depth)
{
    return QByteArray("<a>").repeated(depth) + QByteArray("</a>").repeated(depth);
}

// A document type declaration whose content model is nested `depth` deep,
// after a literal and a comment whose parentheses do not count.
QByteArray nestedDeclaration(int depth)
{
    return "<!DOCTYPE r [<!ENTITY e \"((((\"><!-- ((((( --><!ELEMENT r " + QByteArray("(").repeated(depth)
        + "a" + QByteArray(")").repeated(depth) + ">]><r/>";
}
} // namespace

class TestXmlDocument : public QObject
{
    Q_OBJECT
private slots:
    void limits_data();
    void limits();
};

void TestXmlDocument::limits_data()
{
    QTest::addColumn<QByteArray>("xml");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<QString>("reason");
    QTest::newRow("at the limit") << nested(ZynXmlDocument::MaxDepth) << true << QString();
    QTest::newRow("one level deeper") << nested(ZynXmlDocument::MaxDepth + 1) << false << "nested deeper";
    QTest::newRow("30,000 levels") << nested(30000) << false << "nested deeper";
    QTest::newRow("siblings do not add up")
        << QByteArray("<r>") + QByteArray("<a><b/></a>").repeated(1000) + "</r>" << true << QString();
    QTest::newRow("declaration at the limit")
        << nestedDeclaration(ZynXmlDocument::MaxDepth) << true << QString();
    QTest::newRow("declaration one level deeper")
        << nestedDeclaration(ZynXmlDocument::MaxDepth + 1) << false << "declaration nested deeper";
    QTest::newRow("declaration 1,000,000 levels")
        << nestedDeclaration(1000000) << false << "declaration nested deeper";
    QTest::newRow("unclosed") << QByteArray("<r><a></r>") << false << "line 1";
    QTest::newRow("empty") << QByteArray() << false << "line";
}

void TestXmlDocument::limits()
{
    QFETCH(QByteArray, xml);
    QFETCH(bool, accepted);
    QFETCH(QString, reason);
    QString error;
    QDomDocument document;
    QCOMPARE(ZynXmlDocument::Parse(xml, document, &error), accepted);
    QCOMPARE(document.isNull(), !accepted);
    QVERIFY2(error.contains(reason), qPrintable(error));
}

QTEST_GUILESS_MAIN(TestXmlDocument)
#include "tst_xmldocument.moc"
