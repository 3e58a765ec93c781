#include "help/ui/IntroWindow.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QTextBrowser>
#include <QVBoxLayout>

#include "model/ui/WidgetNames.h"

namespace {

const char* const kIntroduction = R"(
<h2>QELMOR Filter Synthesizer</h2>
<p>QELMOR designs passive filters from a low-pass prototype, for lumped circuits from audio
frequencies up to microwave lines, and checks the result in its own network analyzer.</p>

<h3>A design in five steps</h3>
<ol>
<li><b>Response.</b> Choose Butterworth (maximally flat), Chebyshev (equal ripple, with the
ripple in dB and a choice between the ripple band edge and the 3 dB point), or enter your own
prototype values, with built-in Bessel and Gaussian tables.</li>
<li><b>Transformation.</b> Keep the normalized low pass, or scale it into a low pass, high pass
or standard band pass. Three band-pass kinds open an interactive designer: the top-C coupled
resonator, the parallel coupled line and the stepped impedance resonator filter.</li>
<li><b>Terminations and order.</b> Type the source and load resistances in ohms and the network
order N. The coupled-line and stepped-impedance designs use one system impedance.</li>
<li><b>Netlist format.</b> Pick the circuit simulator the netlist is written for: MMICAD,
Touchstone or PSPICE.</li>
<li><b>SYNTHESIZE.</b> The program asks for the cutoff or band-edge frequencies (or opens the
designer window) and writes the complete netlist into the report box.</li>
</ol>

<h3>After the design</h3>
<p><b>SIMULATE</b> opens the network analyzer: set the sweep range and the plot, press Sweep, and
the four S-parameters of the designed network are computed and plotted in magnitude, dB or angle.
The plot can be printed.</p>
<p><b>SAVE CIRCUIT</b> writes the report box to a circuit file and <b>PRINT CIRCUIT</b> prints it.
You may edit the netlist in the report box before saving; the analyzer always works from the
network as designed, not from the edited text.</p>

<h3>Hints</h3>
<ul>
<li>With equal source and load resistances you may choose whether a series inductor or a shunt
capacitor comes first.</li>
<li>An even-order Chebyshev filter cannot work between equal terminations; the program tells you
which load resistances can be realized.</li>
<li>Frequencies may be typed with an exponent or an SI prefix: 1E9, 1GHz, 1000 MHz and 1G are
all 1 GHz, converted into the unit of the box. Resistances and inductances take prefixes too
(2.2kohm, 1k, 2.2nH). M and meg are mega, m is milli.</li>
</ul>
)";

}  // namespace

IntroWindow::IntroWindow(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint) {
  using qelmor::Named;
  setObjectName(QStringLiteral("Intro2"));
  setWindowTitle(QStringLiteral("Introduction to QELMOR"));
  setModal(true);

  IntroText = Named(new QTextBrowser(this), "IntroText");
  IntroText->setHtml(QString::fromUtf8(kIntroduction));
  IntroText->setMinimumSize(560, 480);

  OK_BTN = Named(new QPushButton(QStringLiteral("&OK"), this), "OK_BTN");
  OK_BTN->setDefault(true);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(OK_BTN);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(IntroText);
  layout->addLayout(buttons);

  connect(OK_BTN, &QPushButton::clicked, this, &QDialog::accept);
}
