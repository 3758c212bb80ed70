/*
 * Builds the whole agreement window in its constructor: the window's flags, modality and size
 * first, then a read-only text field that is filled from the embedded HTML and stretched over the
 * window by a layout.
 */
#include "main/ZynLicenseAgreement.h"

#include <QFont>
#include <QTextEdit>
#include <QVBoxLayout>

namespace {

const char* const AgreementHtml = R"(<h3>Tarvek 3D End User License Agreement</h3>
<p>This agreement is between you and the maker of Tarvek 3D. By installing or using the
software you accept its terms.</p>
<p><b>1. License.</b> You may install and use the software on your computers for planning
and documenting sound systems. You may not sell, rent or redistribute it, nor remove its
notices.</p>
<p><b>2. Loudspeaker data.</b> The loudspeaker data delivered with or downloaded by the
software may be used only within the software.</p>
<p><b>3. Your responsibility.</b> Predictions and rigging calculations support, but do not
replace, the judgement of a qualified person. Check every rigging load and structure against
the manufacturer's documentation and the applicable regulations before use.</p>
<p><b>4. No warranty.</b> The software is provided "as is", without warranty of any kind, to
the extent permitted by law.</p>
<p><b>5. Limitation of liability.</b> The maker is not liable for indirect or consequential
damages arising from the use of the software, to the extent permitted by law.</p>
<p><b>6. Termination.</b> The license ends when you break its terms; you then delete all
copies of the software.</p>)";

} // namespace

ZynLicenseAgreement::ZynLicenseAgreement(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("ZynLicenseAgreement"));
    setWindowTitle(QStringLiteral("Tarvek 3D End User License Agreement"));
    // Qt::Window keeps this a separate window even when a parent is given; without it the widget
    // would be embedded in that parent. CustomizeWindowHint switches off the default decorations,
    // so just the title bar and close button named here are requested.
    setWindowFlags(Qt::Window | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint
        | Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint);
    // Modality takes effect when a window is shown, so it has to be set before the first show.
    setWindowModality(Qt::ApplicationModal);
    resize(717, 410);
    // The height is pinned to 410 pixels, while the width may range from 717 to 720.
    setMinimumSize(717, 410);
    setMaximumSize(720, 410);

    m_text = new QTextEdit(this);
    m_text->setObjectName(QStringLiteral("licenseAgreementTextEdit"));
    m_text->setReadOnly(true);
    m_text->setUndoRedoEnabled(false);
    QFont font = m_text->font();
    // The HTML sets no font size, so its paragraphs inherit these 12 pixels.
    font.setPixelSize(12);
    m_text->setFont(font);
    m_text->setHtml(QString::fromUtf8(AgreementHtml));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_text);
}
