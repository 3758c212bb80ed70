// The end-user license agreement: a fixed-size, application-modal window
// showing the agreement text read-only.
#pragma once

#include <QWidget>

class QTextEdit;

class ZynLicenseAgreement : public QWidget
{
    Q_OBJECT
public:
    explicit ZynLicenseAgreement(QWidget* parent = nullptr);
    QTextEdit* GetTextEdit() const { return m_text; }

private:
    QTextEdit* m_text = nullptr;
};
