// Value forms of "geometry.xml", shared by its document code and its kind
// blocks. Reals: six significant digits; unreadable or non-finite text reads
// as 0. Integers: decimal, unreadable text reads as 0. Flags: "true"/"false".
#pragma once

#include <QDomElement>
#include <QHash>
#include <QString>
#include <QXmlStreamWriter>

#include <cmath>
#include <utility>

namespace ZynGeometryXmlForms {

inline QString RealText(double value)
{
    return QString::number(value, 'g', 6);
}
inline QString TrueFalse(bool value)
{
    return value ? QStringLiteral("true") : QStringLiteral("false");
}
inline double ReadReal(const QString& text)
{
    bool ok = false;
    const double value = text.toDouble(&ok);
    return ok && std::isfinite(value) ? value : 0.0;
}
inline int ReadInteger(const QString& text)
{
    return text.toInt();
}

inline void WriteRealElement(QXmlStreamWriter& xml, const QString& name, double value)
{
    xml.writeTextElement(name, RealText(value));
}
inline void WriteRealAttribute(QXmlStreamWriter& xml, const QString& name, double value)
{
    xml.writeAttribute(name, RealText(value));
}
inline double ReadRealAttribute(const QDomElement& element, const QString& name)
{
    return ReadReal(element.attribute(name));
}

// A count read from an attribute, never more than the attributes the
// element carries (a file cannot make a reader loop or allocate beyond it).
inline int ReadBoundedCount(const QDomElement& element, const QString& name)
{
    const int declared = element.attribute(name).toInt();
    return qBound(0, declared, element.attributes().count());
}

// The direct child elements of one element by tag name (the first of each
// name), so that an element with many children is looked up in linear time.
class ChildIndex
{
public:
    explicit ChildIndex(const QDomElement& parent)
    {
        for (QDomElement child = parent.firstChildElement(); !child.isNull();
             child = child.nextSiblingElement()) {
            ++m_count;
            if (!m_children.contains(child.tagName()))
                m_children.insert(child.tagName(), child);
        }
    }
    bool Has(const QString& name) const { return m_children.contains(name); }
    // A null element when there is none.
    QDomElement Element(const QString& name) const { return m_children.value(name); }
    // Missing elements read as empty text.
    QString Text(const QString& name) const { return m_children.value(name).text(); }
    // Number of child elements.
    int Count() const { return m_count; }
    // The index, left empty.
    QHash<QString, QDomElement> Take()
    {
        m_count = 0;
        return std::exchange(m_children, {});
    }

private:
    QHash<QString, QDomElement> m_children;
    int m_count = 0;
};

} // namespace ZynGeometryXmlForms
