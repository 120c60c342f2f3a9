#include "ui/about.h"

#include <QFont>
#include <QFrame>
#include <QGuiApplication>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPolygon>
#include <QPushButton>
#include <QScreen>
#include <algorithm>

#include "ui/appearance.h"

TAboutBox* AboutBox = nullptr;

namespace {

constexpr int borda = 10;  // the window's border around its content area

// Places a label and lets it grow downwards to show all of its wrapped text.
void posicionar_rotulo(QLabel* rotulo, int esquerda, int topo, int largura, int altura) {
    rotulo->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    rotulo->setWordWrap(true);
    rotulo->setGeometry(esquerda, topo, largura, std::max(altura, rotulo->heightForWidth(largura)));
}

// One bevel along the edges of `r`: `alto` on the top row and the left column, `baixo` on
// the bottom row and the right column, which also take the two corners they share with them.
void desenhar_chanfro(QPainter& pintor, const QRect& r, const QColor& alto, const QColor& baixo) {
    pintor.fillRect(r.left(), r.top(), r.width() - 1, 1, alto);
    pintor.fillRect(r.left(), r.top(), 1, r.height() - 1, alto);
    pintor.fillRect(r.right(), r.top(), 1, r.height(), baixo);
    pintor.fillRect(r.left(), r.bottom(), r.width(), 1, baixo);
}

}  // namespace

namespace ui {

PainelChanfrado::PainelChanfrado(QWidget* pai) : QFrame(pai) {
    setFrameStyle(QFrame::NoFrame);
    setContentsMargins(2, 2, 2, 2);
}

void PainelChanfrado::paintEvent(QPaintEvent*) {
    if (width() < 4 || height() < 4) return;
    QPainter pintor(this);
    const QColor escura = palette().color(QPalette::Dark);
    const QColor clara = palette().color(QPalette::Light);
    desenhar_chanfro(pintor, rect(), escura, clara);
    desenhar_chanfro(pintor, rect().adjusted(1, 1, -1, -1), clara, escura);
}

QPixmap icone_do_programa() {
    const QColor preto(0, 0, 0), verde(0, 128, 0), lima(0, 255, 0), vermelho(255, 0, 0);
    QImage imagem(32, 32, QImage::Format_RGB32);
    imagem.fill(preto);
    QPainter p(&imagem);
    p.setRenderHint(QPainter::Antialiasing, false);  // plain palette colours, no blends
    p.setPen(verde);
    p.drawRect(0, 0, 31, 31);
    const QPolygon rota({QPoint(6, 8), QPoint(15, 4), QPoint(26, 9), QPoint(24, 22), QPoint(14, 27), QPoint(5, 20)});
    p.setPen(vermelho);
    p.drawPolygon(rota);
    for (const QPoint& c : rota) p.fillRect(c.x() - 1, c.y() - 1, 3, 3, lima);
    p.end();
    return QPixmap::fromImage(imagem);
}

}  // namespace ui

TAboutBox::TAboutBox(QWidget* pai)
    : QDialog(pai, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                       Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint) {
    setObjectName(QStringLiteral("AboutBox"));
    setWindowTitle(QStringLiteral("About"));
    setModal(false);
    // Closing the main window ends the program even while this box is open.
    setAttribute(Qt::WA_QuitOnClose, false);
    setBackgroundRole(QPalette::Button);
    // The main window's font, narrowed a little more (84 of 100, where the condensed face
    // has 87): the design's texts are set for a narrower font, and so the product name's
    // first line, 143 pixels wide, stays whole within its label's 145.
    QFont fonte = ui::fonte_da_janela();
    fonte.setStretch(84);
    setFont(fonte);

    Panel1 = new ui::PainelChanfrado(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setGeometry(borda, borda, 249, 161);

    ProgramIcon = new QLabel(Panel1);
    ProgramIcon->setObjectName(QStringLiteral("ProgramIcon"));
    ProgramIcon->setPixmap(ui::icone_do_programa());
    ProgramIcon->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    ProgramIcon->setGeometry(8, 8, 65, 57);

    ProductName = new QLabel(Panel1);
    ProductName->setObjectName(QStringLiteral("ProductName"));
    ProductName->setTextFormat(Qt::PlainText);
    ProductName->setText(QStringLiteral("Programa do trilvano Dorvesa\n\nAlgoritmos genéticos\nColônia de Formigas"));
    posicionar_rotulo(ProductName, 88, 16, 145, 57);

    OKButton = new QPushButton(QStringLiteral("OK"), this);
    OKButton->setObjectName(QStringLiteral("OKButton"));
    OKButton->setDefault(true);
    OKButton->setGeometry(borda + 87, borda + 172, 75, 25);
    connect(OKButton, &QPushButton::clicked, this, &TAboutBox::OKButtonClick);

    Label1 = new QLabel(Panel1);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setTextFormat(Qt::PlainText);
    Label1->setText(QStringLiteral("Feito com Qt 6"));
    posicionar_rotulo(Label1, 72, 112, 120, 13);

    setFixedSize(249 + 2 * borda, 197 + 2 * borda);
}

TAboutBox::~TAboutBox() {
    if (AboutBox == this) AboutBox = nullptr;
}

void TAboutBox::mostrar() {
    if (AboutBox == nullptr) AboutBox = new TAboutBox;
    TAboutBox* caixa = AboutBox;
    if (!caixa->ja_mostrado_) {
        caixa->ja_mostrado_ = true;
        const QScreen* monitor = caixa->screen() != nullptr ? caixa->screen() : QGuiApplication::primaryScreen();
        if (monitor != nullptr) {
            caixa->winId();  // the platform window exists, so its frame is counted where known
            QRect moldura = caixa->frameGeometry();
            moldura.moveCenter(monitor->availableGeometry().center());
            caixa->move(moldura.topLeft());
        }
    }
    caixa->show();
    caixa->raise();
    caixa->activateWindow();
}

void TAboutBox::OKButtonClick() {
    if (AboutBox != nullptr) AboutBox->hide();
}

void TAboutBox::keyPressEvent(QKeyEvent* evento) {
    if (evento->key() == Qt::Key_Escape && evento->modifiers() == Qt::NoModifier) {
        evento->ignore();
        return;
    }
    QDialog::keyPressEvent(evento);
}
