// Notes field of the loudspeaker object-settings panels and the express
// settings: a titled text field of at most three laid-out lines that tells
// its owner, on leaving the field, that the user changed the text.
#pragma once

#include "widgets/ZynGridWidget.h"

#include <QString>

#include <memory>

class QFont;
class Ui_ZynNotesWidget;

class ZynNotesWidget : public ZynGridWidget
{
    Q_OBJECT
public:
    static constexpr int MaxLines = 3;

    explicit ZynNotesWidget(QWidget* parent = nullptr);
    ~ZynNotesWidget() override;

    QString text() const;
    void setText(const QString& text);

    // Lines the text takes when laid out with the font, wrapped at `width`
    // (no wrapping when width is not positive): every paragraph counts at
    // least one.
    static int LaidOutLines(const QString& text, const QFont& font, qreal width);

signals:
    // The field lost the focus after a change made since it gained it.
    void textEdited();

public slots:
    void textChanged();

protected:
    bool eventFilter(QObject* object, QEvent* event) override;

private:
    qreal TextWidth() const;
    int FieldLines(const QString& text) const;
    // The field is shown, so its width is the laid-out one.
    bool HasRealWidth() const;
    // Cuts the text to the longest prefix that fits in MaxLines.
    void LimitLines();

    std::unique_ptr<Ui_ZynNotesWidget> m_ui;
    bool m_edited = false;
    bool m_trimming = false;
    // Text arrived while the field had no real width: limit it once it has.
    bool m_limitPending = false;
};
