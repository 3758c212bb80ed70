/*
 * Keeps a note within a fixed number of laid-out lines and reports an edit when the field loses
 * the focus. Each change of the text reaches textChanged, which either limits the text at once or,
 * while the field has no real width, leaves that to the event filter. Limiting measures prefixes
 * in a scratch layout, apart from the document on screen. Three flags link these steps: edited
 * since focus, trimming in progress, and limit pending.
 */
#include "main/ZynNotesWidget.h"

#include <QCoreApplication>
#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QTextLayout>

class Ui_ZynNotesWidget
{
public:
    QGridLayout* gridLayout = nullptr;
    QLabel* label = nullptr;
    QGridLayout* gridLayout_2 = nullptr;
    QTextEdit* textEdit = nullptr;

    void setupUi(QWidget* form)
    {
        if (form->objectName().isEmpty())
            form->setObjectName(QStringLiteral("ZynNotesWidget"));
        form->resize(400, 300);
        gridLayout = new QGridLayout(form);
        gridLayout->setObjectName(QStringLiteral("gridLayout"));
        gridLayout->setSpacing(0);
        gridLayout->setContentsMargins(0, 0, 0, 0);
        label = new QLabel(form);
        label->setObjectName(QStringLiteral("label"));
        label->setMinimumHeight(27);
        label->setMaximumHeight(27);
        label->setAlignment(Qt::AlignCenter);
        gridLayout->addWidget(label, 0, 0);
        gridLayout_2 = new QGridLayout();
        gridLayout_2->setObjectName(QStringLiteral("gridLayout_2"));
        gridLayout_2->setContentsMargins(5, 5, 5, 5);
        textEdit = new QTextEdit(form);
        textEdit->setObjectName(QStringLiteral("textEdit"));
        gridLayout_2->addWidget(textEdit, 0, 0);
        gridLayout->addLayout(gridLayout_2, 2, 0);
        retranslateUi(form);
    }

    void retranslateUi(QWidget* form)
    {
        form->setWindowTitle(QCoreApplication::translate("ZynNotesWidget", "Form"));
        label->setText(QCoreApplication::translate("ZynNotesWidget", "Notes"));
    }
};

ZynNotesWidget::ZynNotesWidget(QWidget* parent)
    : ZynGridWidget(parent)
    , m_ui(std::make_unique<Ui_ZynNotesWidget>())
{
    m_ui->setupUi(this);
    // The filter sees the focus, show and resize events of the inner text field, which this widget
    // would not receive itself.
    m_ui->textEdit->installEventFilter(this);
    connect(m_ui->textEdit, &QTextEdit::textChanged, this, &ZynNotesWidget::textChanged);
}

ZynNotesWidget::~ZynNotesWidget() = default;

QString ZynNotesWidget::text() const
{
    return m_ui->textEdit->toPlainText();
}

// Goes through textChanged like typing does, so a long text is cut here too, at once or when the
// field is first shown.
void ZynNotesWidget::setText(const QString& text)
{
    m_ui->textEdit->setPlainText(text);
}

int ZynNotesWidget::LaidOutLines(const QString& text, const QFont& font, qreal width)
{
    QTextDocument scratch;
    scratch.setDefaultFont(font);
    scratch.setPlainText(text);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    int lines = 0;
    for (QTextBlock block = scratch.begin(); block.isValid(); block = block.next()) {
        QTextLayout layout(block.text(), font);
        layout.setTextOption(option);
        layout.beginLayout();
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            // The width must be set before the next createLine, since that line starts where this
            // one ends.
            if (width > 0)
                line.setLineWidth(width);
        }
        layout.endLayout();
        // An empty paragraph still takes up a line: "a", an empty line and "b" count as 3.
        lines += qMax(1, layout.lineCount());
    }
    return lines;
}

qreal ZynNotesWidget::TextWidth() const
{
    const QTextDocument* document = m_ui->textEdit->document();
    // textWidth is negative while no width is set on the document; the viewport's width then takes
    // its place.
    qreal width = document->textWidth();
    if (width <= 0 && m_ui->textEdit->lineWrapMode() == QTextEdit::WidgetWidth)
        width = m_ui->textEdit->viewport()->width();
    // A text that fits needs no vertical scroll bar: measure without it.
    const QScrollBar* scrollBar = m_ui->textEdit->verticalScrollBar();
    if (width > 0 && scrollBar->isVisible()
        && m_ui->textEdit->verticalScrollBarPolicy() == Qt::ScrollBarAsNeeded)
        width += scrollBar->width();
    // The margin lies on both sides: a viewport of 200 with a visible bar of 15 and a margin of 4
    // gives 200 + 15 - 8 = 207. The result 0 tells LaidOutLines not to wrap.
    return width > 0 ? width - 2 * document->documentMargin() : 0.0;
}

int ZynNotesWidget::FieldLines(const QString& text) const
{
    return LaidOutLines(text, m_ui->textEdit->document()->defaultFont(), TextWidth());
}

bool ZynNotesWidget::HasRealWidth() const
{
    return m_ui->textEdit->isVisible() && m_ui->textEdit->viewport()->width() > 0;
}

void ZynNotesWidget::textChanged()
{
    // Setting the shortened text re-enters this slot; it is measured already.
    if (m_trimming)
        return;
    // Set for changes made by code as well; those made before the field has the focus don't count,
    // because FocusIn clears the flag.
    m_edited = true;
    // A field never laid out has a placeholder width that would cut a stored
    // note short: keep it whole and measure once the field is shown.
    if (!HasRealWidth()) {
        m_limitPending = true;
        return;
    }
    m_limitPending = false;
    LimitLines();
}

void ZynNotesWidget::LimitLines()
{
    const QString current = m_ui->textEdit->toPlainText();
    if (FieldLines(current) > MaxLines) {
        // Longest prefix that fits: laying out grows with the prefix.
        int fits = 0;
        int tooLong = current.size();
        // Binary search: the prefix of length fits is known to fit, the one of length tooLong is
        // not. If 60 of 100 characters fit, it tries 50, 75, 62, 56, 59, 60 and 61, then stops at
        // 60.
        while (tooLong - fits > 1) {
            const int middle = fits + (tooLong - fits) / 2;
            if (FieldLines(current.left(middle)) <= MaxLines)
                fits = middle;
            else
                tooLong = middle;
        }
        // A cut between the two halves of a surrogate pair would leave a broken character, so the
        // first half goes too.
        if (fits > 0 && current.at(fits - 1).isHighSurrogate())
            --fits;
        m_trimming = true;
        m_ui->textEdit->setPlainText(current.left(fits));
        m_trimming = false;
        // setPlainText puts the cursor at the start; moving it to the end lets typing go on there.
        m_ui->textEdit->moveCursor(QTextCursor::End);
    }
}

bool ZynNotesWidget::eventFilter(QObject* object, QEvent* event)
{
    if (object == m_ui->textEdit) {
        // Starts a new editing session; FocusOut reports only what changed after this point.
        if (event->type() == QEvent::FocusIn)
            m_edited = false;
        else if (event->type() == QEvent::FocusOut && m_edited)
            emit textEdited();
        else if ((event->type() == QEvent::Show || event->type() == QEvent::Resize) && m_limitPending
            && HasRealWidth()) {
            m_limitPending = false;
            LimitLines();
        }
    }
    // The event is only observed here, so the text field still handles it unless the base class
    // filters it.
    return ZynGridWidget::eventFilter(object, event);
}
