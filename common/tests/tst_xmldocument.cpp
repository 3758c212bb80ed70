// Reading of outside XML: the nesting, entity and memory limits and malformed documents.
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
// `count` entity declarations, each referenced `references` times.
QByteArray entities(int count, int references, const QByteArray& value = "v")
{
    QByteArray declarations;
    QByteArray body;
    for (int i = 0; i < count; ++i) {
        const QByteArray name = "e" + QByteArray::number(i);
        declarations += "<!ENTITY " + name + " \"" + value + "\">";
        body += ("&" + name + ";").repeated(references);
    }
    return "<!DOCTYPE r [" + declarations + "]><r>" + body + "</r>";
}

// An element of `count` attributes named `prefix` and a number.
QByteArray manyAttributes(int count, const QByteArray& prefix = "a")
{
    QByteArray tag = "<r";
    for (int i = 0; i < count; ++i)
        tag += " " + prefix + QByteArray::number(i) + "=\"u\"";
    return tag + "/>";
}

// Each entity refers ten times to the one before: the first expands to 10
// characters, the last to 10^count.
QByteArray entityChain(int count)
{
    QByteArray xml = "<!DOCTYPE r [<!ENTITY e0 \"0123456789\">";
    for (int i = 1; i < count; ++i)
        xml += "<!ENTITY e" + QByteArray::number(i) + " \""
            + ("&e" + QByteArray::number(i - 1) + ";").repeated(10) + "\">";
    return xml + "]><r>&e" + QByteArray::number(count - 1) + ";</r>";
}
} // namespace

class TestXmlDocument : public QObject
{
    Q_OBJECT
private slots:
    void limits_data();
    void limits();
    void everyNodeKindCounts_data();
    void everyNodeKindCounts();
    void oversizedFileIsRefusedUnread();
    void unreadContentIsNeitherCountedNorBuilt();
    void unreadContentIsStillChecked_data();
    void unreadContentIsStillChecked();
    void splitScanAnswersAsTheWhole_data();
    void splitScanAnswersAsTheWhole();
    void largeFileIsReadPastItsUnreadContent();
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
    QTest::newRow("entities within the limits")
        << entities(ZynXmlDocument::MaxEntityDeclarations, 2, "x &lt; &#38;#38; y") << true << QString();
    QTest::newRow("one entity declaration too many")
        << entities(ZynXmlDocument::MaxEntityDeclarations + 1, 1) << false << "more than the limit of";
    QTest::newRow("20,000 entity declarations") << entities(20000, 1) << false << "more than the limit of";
    QTest::newRow("two-entity chain") << entityChain(2) << false << "\"e1\" refers to another entity";
    QTest::newRow("billion laughs") << entityChain(9) << false << "refers to another entity";
    QTest::newRow("reference hidden in a character reference")
        << QByteArray("<!DOCTYPE r [<!ENTITY a \"x\"><!ENTITY b \"&#38;a;\">]><r>&b;</r>") << false
        << "\"b\" refers to another entity";
    QTest::newRow("expansion at the bound")
        << entities(1, 1024, QByteArray("x").repeated(1024)) << true << QString();
    QTest::newRow("expansion beyond the bound")
        << entities(1, 1025, QByteArray("x").repeated(1024)) << false << "expand to more than";
    QTest::newRow("4,000 characters 250,000 times")
        << entities(1, 250000, QByteArray("x").repeated(4000)) << false << "expand to more than";
    // A DOM node costs some 256 bytes: 4 bytes of "<a/>" would take 64 times
    // their size; refused by the scan before any node is made.
    const qint64 nodes = ZynXmlDocument::MaxDomBytes / ZynXmlDocument::NodeBytes;
    QTest::newRow("tiny elements within the memory bound")
        << QByteArray("<r>") + QByteArray("<a/>").repeated(int(nodes / 2)) + "</r>" << true << QString();
    QTest::newRow("tiny elements beyond the memory bound")
        << QByteArray("<r>") + QByteArray("<a/>").repeated(int(nodes)) + "</r>" << false
        << "would take more than 1024 MiB in memory";
    QTest::newRow("attributes count too")
        << QByteArray("<r>") + QByteArray("<a b='' c=''/>").repeated(int(nodes / 3) + 1) + "</r>" << false
        << "MiB in memory";
    QTest::newRow("attributes at the limit")
        << manyAttributes(ZynXmlDocument::MaxAttributes) << true << QString();
    QTest::newRow("one attribute more")
        << manyAttributes(ZynXmlDocument::MaxAttributes + 1) << false << "more than 1024 attributes at byte";
    QTest::newRow("namespace declarations are attributes")
        << manyAttributes(ZynXmlDocument::MaxAttributes + 1, "xmlns:p") << false
        << "more than 1024 attributes";
    const QByteArray equals(4000, '=');
    QTest::newRow("equals signs outside attributes") << "<!DOCTYPE r [<!ENTITY e \"" + equals + "\">]><?pi "
            + equals + "?><r v='" + equals + "' w=\"'\"><!--" + equals + "--><![CDATA[" + equals + "]]>"
            + equals + "&e;</r>" << true << QString();
    QTest::newRow("unclosed") << QByteArray("<r><a></r>") << false << "line 1";
    QTest::newRow("empty") << QByteArray() << false << "line";
}

void TestXmlDocument::limits()
{
    QFETCH(QByteArray, xml);
    QFETCH(bool, accepted);
    QFETCH(QString, reason);
    QString error;
    bool tooLarge = true;
    // The memory rows are told by the scan alone: no DOM of a million nodes is built here.
    if (reason.contains(QStringLiteral("MiB")) || (accepted && xml.size() > (1 << 20))) {
        QCOMPARE(ZynXmlDocument::Check(xml, &error, &tooLarge), accepted);
        QCOMPARE(tooLarge, !accepted);
    } else {
        QDomDocument document;
        QCOMPARE(ZynXmlDocument::Parse(xml, document, &error, &tooLarge), accepted);
        QCOMPARE(document.isNull(), !accepted);
        // Malformed and hostile documents are damaged, not too large.
        QVERIFY(!tooLarge);
    }
    QVERIFY2(error.contains(reason), qPrintable(error));
}

// Each kind of node the DOM builds counts towards the memory bound, namespace
// declarations too (the stream reader keeps them apart from the attributes).
// `count` units, each at least one node, are refused at a bound below
// `count` nodes and accepted at one far above them.
void TestXmlDocument::everyNodeKindCounts_data()
{
    QTest::addColumn<QByteArray>("xml");
    QTest::addColumn<int>("count");
    const int count = 1000;
    QByteArray declarations;
    for (int i = 0; i < count; ++i)
        declarations += "xmlns:p" + QByteArray::number(i) + "=\"u\" ";
    QTest::newRow("namespace declarations") << "<r><a " + declarations + "/></r>" << count;
    QTest::newRow("default namespace declarations")
        << "<r>" + QByteArray("<a xmlns='u'/>").repeated(count) + "</r>" << 2 * count;
    const char* const units[][2] = { { "empty elements", "<a/>" }, { "attributes", "<a b=''/>" },
        { "white-space CDATA in elements", "<a><![CDATA[ ]]></a>" }, { "white-space CDATA", "<![CDATA[ ]]>" },
        { "character references", "<a>&#32;</a>" }, { "processing instructions", "<?p?>" },
        { "comments", "<!---->" }, { "CDATA", "<![CDATA[x]]>" } };
    for (const auto& unit : units)
        QTest::newRow(unit[0]) << "<r>" + QByteArray(unit[1]).repeated(count) + "</r>" << count;
}

void TestXmlDocument::everyNodeKindCounts()
{
    QFETCH(QByteArray, xml);
    QFETCH(int, count);
    QString error;
    bool tooLarge = false;
    QVERIFY2(!ZynXmlDocument::Check(xml, &error, &tooLarge, count * ZynXmlDocument::NodeBytes - 1),
        qPrintable(error));
    QVERIFY(tooLarge);
    QVERIFY2(error.contains(QStringLiteral("MiB in memory")), qPrintable(error));
    QVERIFY2(ZynXmlDocument::Check(xml, &error, &tooLarge, 100 * count * ZynXmlDocument::NodeBytes),
        qPrintable(error));
    // White space between elements makes no node.
    QVERIFY(ZynXmlDocument::Check(
        "<r>" + QByteArray(" ").repeated(count) + "</r>", &error, &tooLarge, 2 * ZynXmlDocument::NodeBytes));
}

// A sparse file larger than the document limit: refused by its size, before
// a byte is read (a multi-GiB part once ran out of memory here).
void TestXmlDocument::oversizedFileIsRefusedUnread()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("huge.xml"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QVERIFY(file.write("<r>") == 3);
    QVERIFY(file.resize(ZynXmlDocument::MaxDocumentBytes + 1));
    file.close();
    QString error;
    bool tooLarge = false;
    QVERIFY(!ZynXmlDocument::CheckFile(path, &error, &tooLarge));
    QVERIFY(tooLarge);
    QVERIFY2(error.contains(QStringLiteral("more than the limit of 268435456 bytes")), qPrintable(error));
    QDomDocument document;
    QVERIFY(!ZynXmlDocument::ParseFile(path, document, &error));
    QVERIFY(document.isNull());
    QVERIFY2(error.contains(QStringLiteral("more than the limit")), qPrintable(error));
}

// A document with a large unread block among content of every kind: counted
// and built without the block's content, everything else as the DOM parser
// builds it from the text itself.
void TestXmlDocument::unreadContentIsNeitherCountedNorBuilt()
{
    const int count = 5000;
    const auto document = [](const QByteArray& block) {
        return "<?xml version=\"1.0\" encoding=\"UTF-8\"?><!DOCTYPE r [<!ENTITY co \"&#169; 2026\">]>"
               "<r xmlns:p=\"urn:p\"><a k=\"1 &amp; 2\"/><Polydata v=\"3\">"
            + block
            + "</Polydata><!-- c --><p:b p:k=\"v\">x &lt; y &co;<![CDATA[<raw>]]></p:b><?pi data?>"
              "<Polydata/><c>\xc3\xa9</c></r>";
    };
    const QByteArray block = "<Points>" + QByteArray("<Point X=\"1\" Y=\"2\"/>").repeated(count)
        + "</Points><Polydata><x/></Polydata>";
    const QByteArray xml = document(block);
    const QStringList unread { QStringLiteral("Polydata") };
    const qint64 bound = count * ZynXmlDocument::NodeBytes;
    bool tooLarge = false;
    QVERIFY(!ZynXmlDocument::Check(xml, nullptr, &tooLarge, bound));
    QVERIFY(tooLarge);
    QString error;
    QVERIFY2(ZynXmlDocument::Check(xml, &error, &tooLarge, bound, unread), qPrintable(error));

    ZynXmlDocument::SetMaxDomBytesForTesting(bound);
    QDomDocument built;
    const bool parsed = ZynXmlDocument::Parse(xml, built, &error, &tooLarge, unread);
    QDomDocument refused;
    const bool parsedWhole = ZynXmlDocument::Parse(xml, refused);
    ZynXmlDocument::SetMaxDomBytesForTesting(0);
    QVERIFY2(parsed, qPrintable(error));
    QVERIFY(!parsedWhole);
    QDomDocument expected;
    QVERIFY(expected.setContent(document(QByteArray())));
    QCOMPARE(built.toString(), expected.toString());
    QCOMPARE(built.documentElement().firstChildElement("Polydata").attribute("v"), QString("3"));
    QCOMPARE(built.documentElement().lastChildElement("c").text(), QString::fromUtf8("\xc3\xa9"));

    // From a file alike.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("part.xml"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly) && file.write(xml) == xml.size());
    file.close();
    QVERIFY2(ZynXmlDocument::CheckFile(path, &error, &tooLarge, unread), qPrintable(error));
    QDomDocument fromFile;
    QVERIFY2(ZynXmlDocument::ParseFile(path, fromFile, &error, &tooLarge, unread), qPrintable(error));
    QCOMPARE(fromFile.toString(), expected.toString());
}

void TestXmlDocument::unreadContentIsStillChecked_data()
{
    QTest::addColumn<QByteArray>("xml");
    QTest::addColumn<QString>("reason");
    QTest::newRow("unclosed") << QByteArray("<r><Polydata><a></Polydata></r>") << "line 1";
    QTest::newRow("nested too deep") << "<r><Polydata>" + nested(ZynXmlDocument::MaxDepth) + "</Polydata></r>"
                                     << "nested deeper";
    QTest::newRow("unread element unclosed") << QByteArray("<r><Polydata><a/></r>") << "line 1";
}

void TestXmlDocument::unreadContentIsStillChecked()
{
    QFETCH(QByteArray, xml);
    QFETCH(QString, reason);
    QString error;
    bool tooLarge = true;
    QDomDocument document;
    QVERIFY(!ZynXmlDocument::Parse(xml, document, &error, &tooLarge, { QStringLiteral("Polydata") }));
    QVERIFY(!tooLarge);
    QVERIFY(document.documentElement().isNull());
    QVERIFY2(error.contains(reason), qPrintable(error));
    // Its check from the file alike.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("part.xml"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly) && file.write(xml) == xml.size());
    file.close();
    QString fileError;
    QVERIFY(!ZynXmlDocument::CheckFile(path, &fileError, &tooLarge, { QStringLiteral("Polydata") }));
    QCOMPARE(fileError, error);
}

void TestXmlDocument::splitScanAnswersAsTheWhole_data()
{
    QTest::addColumn<QByteArray>("xml");
    QTest::addColumn<bool>("split");
    const QByteArray head = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<r>\n<a k=\"1 &amp; 2\"/>\n";
    const auto doc = [&head](const QByteArray& block, const QByteArray& more = QByteArray()) {
        return head + "<Polydata v=\"3\">" + block + "</Polydata>\n<b>x &lt; y</b>" + more + "\n</r>";
    };
    const QByteArray points
        = "<Points>" + QByteArray("<Point X=\"1\" Y=\"a>b\"/>\n").repeated(50) + "</Points>";
    QTest::newRow("two blocks among other kinds") << doc(points,
        "<!-- <Polydata> --><![CDATA[</Polydata>]]><?pi d?><Polydata/><Polydata>" + points + "</Polydata>")
                                                  << true;
    QTest::newRow("comment holding the end tag") << doc(points + "<!-- </Polydata> -->") << false;
    QTest::newRow("character data holding the end tag") << doc("<![CDATA[</Polydata>]]>" + points) << false;
    QTest::newRow("the element inside itself") << doc("<Polydata><x/></Polydata>" + points) << false;
    QTest::newRow("unclosed element") << doc(points + "\n<Point X=\"1\">\n") << false;
    QTest::newRow("mismatched end tag") << doc("<Points>\n<Point></Poin>\n</Points>") << false;
    QTest::newRow("unclosed comment") << doc(points + "<!-- ") << false;
    QTest::newRow("end of character data in text") << doc("a ]]> b") << false;
    QTest::newRow("undeclared entity") << doc("<x>&e;</x>") << false;
    QTest::newRow("undeclared prefix") << doc("<p:x/>") << false;
    QTest::newRow("prefix declared inside") << doc("<x/><p:x xmlns:p=\"urn:p\"/>") << true;
    QTest::newRow("prefix declared outside")
        << QByteArray("<r xmlns:p=\"urn:p\"><Polydata><p:x/></Polydata></r>") << false;
    QTest::newRow("entity declared outside")
        << QByteArray("<!DOCTYPE r [<!ENTITY e \"v\">]><r><Polydata><x>&e;</x></Polydata></r>") << false;
    QTest::newRow("other encoding") << QByteArray(
        "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><r><Polydata><x>\xe9</x></Polydata></r>")
                                    << false;
    QTest::newRow("as deep as allowed") << doc(nested(ZynXmlDocument::MaxDepth - 2)) << true;
    QTest::newRow("one level too deep") << doc(nested(ZynXmlDocument::MaxDepth - 1)) << false;
    // Contents of more than one piece (4 MiB) of the contents' check.
    const QByteArray many = QByteArray("<Point X=\"1\" Y=\"2\"/>").repeated(260000);
    QTest::newRow("contents in pieces") << doc(many + "<x/>") << true;
    QTest::newRow("fault in the second piece") << doc(many + "<x>") << false;
    QTest::newRow("contents closing the wrapper") << doc("</r>") << false;
    QTest::newRow("contents closing the wrapper, then more")
        << doc("x</r>  <!--c-->" + many + "<y>") << false;
    // The DOM is built from the same text either way: line ends and white
    // space in attribute values as the reader gives them.
    QTest::newRow("line ends and attribute white space")
        << doc(points, "<c y=\"p\nq\" z=\"r\r\ns\">t\r\nu</c>") << true;
    QTest::newRow("open quote before the block")
        << QByteArray("<r><a k=\"1><Polydata><x/></Polydata></r>") << false;
    QTest::newRow("unclosed block") << QByteArray("<r><Polydata><x/></r>") << false;
}

// A document scanned as its unread contents and the rest at once gives what
// the whole scanned as one gives: the answer, the message, the flag and the
// DOM; contents on which the parts could mislead are scanned whole.
void TestXmlDocument::splitScanAnswersAsTheWhole()
{
    QFETCH(QByteArray, xml);
    QFETCH(bool, split);
    const QStringList unread { QStringLiteral("Polydata") };
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("part.xml"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly) && file.write(xml) == xml.size());
    file.close();
    // The check of the file and its parse.
    struct Answer
    {
        bool sound = false;
        bool tooLarge = false;
        QString error;
        bool parsed = false;
        QString parseError;
        QString built;
    };
    const auto check = [&] {
        Answer answer;
        answer.sound = ZynXmlDocument::CheckFile(path, &answer.error, &answer.tooLarge, unread);
        QDomDocument document;
        answer.parsed = ZynXmlDocument::ParseFile(path, document, &answer.parseError, nullptr, unread);
        answer.built = document.toString();
        return answer;
    };
    const Answer whole = check();
    const int splits = ZynXmlDocument::SplitScansForTesting();
    ZynXmlDocument::SetSplitScanBytesForTesting(1);
    const Answer parts = check();
    // Over the memory bound, for the same answer and message.
    ZynXmlDocument::SetMaxDomBytesForTesting(4 * ZynXmlDocument::NodeBytes);
    const Answer boundedParts = check();
    ZynXmlDocument::SetSplitScanBytesForTesting(0);
    const Answer boundedWhole = check();
    ZynXmlDocument::SetMaxDomBytesForTesting(0);
    QCOMPARE(ZynXmlDocument::SplitScansForTesting() - splits, split ? 2 : 0);
    QCOMPARE(parts.sound, whole.sound);
    QCOMPARE(parts.error, whole.error);
    QCOMPARE(parts.tooLarge, whole.tooLarge);
    QCOMPARE(parts.parsed, whole.parsed);
    QCOMPARE(parts.parseError, whole.parseError);
    QCOMPARE(parts.built, whole.built);
    QCOMPARE(whole.parsed, whole.sound);
    QCOMPARE(boundedParts.sound, boundedWhole.sound);
    QCOMPARE(boundedParts.error, boundedWhole.error);
    QCOMPARE(boundedParts.tooLarge, boundedWhole.tooLarge);
    if (split) {
        QVERIFY(whole.sound);
        QVERIFY(!whole.built.isEmpty());
        QVERIFY(!boundedWhole.sound && boundedWhole.tooLarge);
    }
}

// A file beyond the document limit whose bulk lies in an unread block is
// scanned from the file and built as from its text; read whole it is refused,
// and a file whose bulk is read is refused once what is held passes the limit,
// as is one whose single text passes it.
void TestXmlDocument::largeFileIsReadPastItsUnreadContent()
{
    QTemporaryDir dir;
    // `head`, pieces until the file passes the document limit, `tail`.
    const auto write
        = [&dir](const char* name, const QByteArray& head, const QByteArray& piece, const QByteArray& tail) {
              const QString path = dir.filePath(QLatin1String(name));
              QFile file(path);
              bool written = file.open(QIODevice::WriteOnly) && file.write(head) == head.size();
              for (qint64 size = head.size(); written && size <= ZynXmlDocument::MaxDocumentBytes;
                   size += piece.size())
                  written = file.write(piece) == piece.size();
              return written && file.write(tail) == tail.size() ? path : QString();
          };
    const QStringList unread { QStringLiteral("Polydata") };
    const QByteArray head
        = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><!DOCTYPE r [<!ENTITY co \"&#169; 2026\">]>"
          "<r><a k=\"1\"/><Polydata v=\"3\"><Points>";
    const QByteArray tail = "</Points></Polydata><b>x &co;</b></r>";
    const QString passedOver
        = write("unread.xml", head, QByteArray("<Point X=\"1\" Y=\"2\"/>").repeated(1 << 16), tail);
    QVERIFY(!passedOver.isEmpty());
    QString error;
    bool tooLarge = true;
    QVERIFY2(ZynXmlDocument::CheckFile(passedOver, &error, &tooLarge, unread), qPrintable(error));
    QVERIFY(!tooLarge);
    QDomDocument built;
    QVERIFY2(ZynXmlDocument::ParseFile(passedOver, built, &error, &tooLarge, unread), qPrintable(error));
    QDomDocument expected;
    QVERIFY(expected.setContent(QByteArray(head + tail).replace("<Points></Points>", "")));
    QCOMPARE(built.toString(), expected.toString());
    QCOMPARE(built.documentElement().lastChildElement("b").text(), QString::fromUtf8("x \xc2\xa9 2026"));
    QVERIFY(!ZynXmlDocument::CheckFile(passedOver, &error, &tooLarge));
    QVERIFY(tooLarge);
    QVERIFY2(error.contains(QStringLiteral("more than the limit of 268435456 bytes")), qPrintable(error));
    QVERIFY(QFile::remove(passedOver));

    // Texts of 64 KiB: what is held passes the limit before its memory does.
    const QString read
        = write("read.xml", "<r><Polydata/>", "<t>" + QByteArray(1 << 16, 'x') + "</t>", "</r>");
    QVERIFY(!read.isEmpty());
    QVERIFY(!ZynXmlDocument::CheckFile(read, &error, &tooLarge, unread));
    QVERIFY(tooLarge);
    QVERIFY2(error.contains(QStringLiteral("what is read of it would take more than 268435456 bytes")),
        qPrintable(error));
    QVERIFY(!ZynXmlDocument::ParseFile(read, built, &error, &tooLarge, unread));
    QVERIFY(tooLarge);
    QVERIFY(built.documentElement().isNull());
    QVERIFY(QFile::remove(read));

    // One text of 257 MiB, unread: the stream reader would hold it whole.
    const QString token = write(
        "token.xml", "<r><Polydata>", QByteArray(1 << 20, 'x'), QByteArray(1 << 20, 'x') + "</Polydata></r>");
    QVERIFY(!token.isEmpty());
    QVERIFY(!ZynXmlDocument::CheckFile(token, &error, &tooLarge, unread));
    QVERIFY(tooLarge);
    QVERIFY2(error.contains(QStringLiteral("a text or tag of more than 16777216 bytes")), qPrintable(error));
    QVERIFY(QFile::remove(token));

    // Attributes are counted as the file is read.
    const QString attributes
        = write("attributes.xml", "<r><Polydata>" + manyAttributes(ZynXmlDocument::MaxAttributes + 1),
            QByteArray(1 << 20, ' '), "</Polydata></r>");
    QVERIFY(!attributes.isEmpty());
    QVERIFY(!ZynXmlDocument::ParseFile(attributes, built, &error, &tooLarge, unread));
    QVERIFY(!tooLarge);
    QVERIFY2(error.contains(QStringLiteral("more than 1024 attributes")), qPrintable(error));
}

QTEST_GUILESS_MAIN(TestXmlDocument)
#include "tst_xmldocument.moc"
