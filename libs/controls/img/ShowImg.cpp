/*
 * Implements the picture viewer. Mostra shows the loading label, lets pending events run, and then
 * loads Ficheiro through carrega. It measures the picture with the hidden label, puts it into
 * Contentor, which stretches it to its own geometry, places Contentor with ajustaImagem inside the
 * frame and paints the background. Failures go through avisa, either to the Aviso callback or to a
 * modal box. Contentor's double clicks reach the event filter, which passes an existing Ficheiro
 * to the Abridor.
 */
#include <qrxCoreImg/ShowImg.h>

#include "AjusteImagem.h"

#include <QrxError.h>

#include <QCoreApplication>
#include <QDesktopServices>
#include <QEvent>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QLabel>
#include <QMessageBox>
#include <QPixmap>
#include <QUrl>

namespace qrx {

namespace {

// numero is the number shown after "Erro" in the message Mostra builds; descricao goes in the
// parentheses.
struct Falha {
    qint32 numero = 0;
    QString descricao;
};

// Reads the picture, or says why it cannot be shown with the numbers the forms know.
bool carrega(const QString &caminho, QImage &imagem, Falha &falha)
{
    const QFileInfo info(caminho);
    // Existence is checked first, so a missing or empty path is reported as not found rather than
    // as inaccessible; a directory or unreadable file gives the second error.
    if (caminho.isEmpty() || !info.exists()) {
        falha = {erros::FicheiroNaoEncontrado, erros::descricaoPadrao(erros::FicheiroNaoEncontrado)};
        return false;
    }
    if (!info.isFile() || !info.isReadable()) {
        falha = {erros::FicheiroInacessivel, erros::descricaoPadrao(erros::FicheiroInacessivel)};
        return false;
    }
    QImageReader leitor(caminho);
    // A read that fails or gives a null image reports ErroImagemInvalida with fixed English text.
    if (!leitor.read(&imagem) || imagem.isNull()) {
        falha = {ShowImg::ErroImagemInvalida, QStringLiteral("Invalid picture")};
        return false;
    }
    return true;
}

QFrame::Shape formaDe(int estilo)
{
    // Only 1 draws a box; 0, 2, negative values and every other number draw no frame.
    return estilo == 1 ? QFrame::Box : QFrame::NoFrame;
}

bool abreNoSistema(const QString &ficheiro)
{
    return QDesktopServices::openUrl(QUrl::fromLocalFile(QFileInfo(ficheiro).absoluteFilePath()));
}

} // namespace

struct ShowImg::Dados {
    // Holds a single double-quote character, so Mostra on a fresh control looks for a file with
    // that one-character name.
    QString ficheiro = QStringLiteral("\"");
    QColor corDeFundo = QColor(255, 255, 255);
    int borda = 0;
    int bordaContentor = 1;
    QSize tamanhoImagem;
    QLabel *label = nullptr;
    QLabel *contentor = nullptr;
    QLabel *invisivel = nullptr;
    Aviso aviso;
    Abridor abridor = abreNoSistema;
};

ShowImg::ShowImg(QWidget *parent) : QFrame(parent), d(std::make_unique<Dados>())
{
    setObjectName(QStringLiteral("ShowImg"));
    d->label = new QLabel(QStringLiteral("Carregar a imagem ..."), this);
    d->label->setObjectName(QStringLiteral("Label"));
    d->label->setAlignment(Qt::AlignCenter);
    d->label->hide();

    d->contentor = new QLabel(this);
    d->contentor->setObjectName(QStringLiteral("Contentor"));
    d->contentor->setScaledContents(true);
    d->contentor->setLineWidth(1);
    d->contentor->setFrameShape(formaDe(d->bordaContentor));
    // Lets eventFilter see Contentor's double clicks.
    d->contentor->installEventFilter(this);

    d->invisivel = new QLabel(this);
    d->invisivel->setObjectName(QStringLiteral("ImagemInvisivel"));
    d->invisivel->setMargin(0);
    d->invisivel->setFrameShape(QFrame::NoFrame);
    d->invisivel->hide();

    setLineWidth(1);
    setFrameShadow(QFrame::Plain);
    // d->borda starts at 0, so the control itself begins with no frame.
    setBorderStyle(d->borda);
}

ShowImg::~ShowImg() = default;

QString ShowImg::Ficheiro() const
{
    return d->ficheiro;
}

void ShowImg::setFicheiro(const QString &caminho)
{
    d->ficheiro = caminho;
}

int ShowImg::BorderStyle() const
{
    return d->borda;
}

void ShowImg::setBorderStyle(int estilo)
{
    d->borda = estilo;
    setFrameShape(formaDe(estilo));
}

QColor ShowImg::CorDeFundo() const
{
    return d->corDeFundo;
}

void ShowImg::setCorDeFundo(const QColor &cor)
{
    d->corDeFundo = cor;
}

int ShowImg::BorderStyleContentor() const
{
    return d->bordaContentor;
}

void ShowImg::setBorderStyleContentor(int estilo)
{
    d->bordaContentor = estilo;
    d->contentor->setFrameShape(formaDe(estilo));
}

QLabel *ShowImg::Label() const
{
    return d->label;
}

QLabel *ShowImg::Contentor() const
{
    return d->contentor;
}

QLabel *ShowImg::ImagemInvisivel() const
{
    return d->invisivel;
}

void ShowImg::setAviso(Aviso aviso)
{
    d->aviso = std::move(aviso);
}

void ShowImg::setAbridor(Abridor abridor)
{
    // An empty function falls back to abreNoSistema, so d->abridor is never empty when eventFilter
    // calls it.
    d->abridor = abridor ? std::move(abridor) : Abridor(abreNoSistema);
}

void ShowImg::avisa(const QString &texto)
{
    const QString titulo = QCoreApplication::applicationName();
    // A custom Aviso replaces the modal box completely; both get the application name as the
    // title.
    if (d->aviso) {
        d->aviso(texto, titulo);
        return;
    }
    QMessageBox caixa(QMessageBox::NoIcon, titulo, texto, QMessageBox::Ok, this);
    caixa.exec();
}

void ShowImg::colocaContentor()
{
    const QRect area = contentsRect();
    // ajustaImagem works from the area's origin, so its result is shifted to contentsRect's corner
    // and stays inside the frame.
    d->contentor->setGeometry(ajustaImagem(area.size(), d->tamanhoImagem).translated(area.topLeft()));
}

void ShowImg::aplicaFundo()
{
    QPalette paleta = palette();
    paleta.setColor(QPalette::Window, d->corDeFundo);
    setPalette(paleta);
    // Without auto-fill the Window colour just set would not be painted behind the children.
    setAutoFillBackground(true);
}

bool ShowImg::Mostra()
{
    const QRect area = contentsRect();
    const int alturaLabel = d->label->sizeHint().height();
    // The loading text is vertically centred across the full width of the contents.
    d->label->setGeometry(area.left(), area.top() + (area.height() - alturaLabel) / 2, area.width(),
                          alturaLabel);

    const int lado = qMin(area.width(), area.height());
    // Until a picture is placed, Contentor waits in the top-left square of the contents.
    d->contentor->setGeometry(area.left(), area.top(), lado, lado);
    d->contentor->hide();
    d->contentor->setScaledContents(true);
    d->label->show();
    d->label->raise();
    // repaint draws at once rather than scheduling, so the text is up before the load blocks.
    repaint();
    // The loading text is seen; input waits, so a second Mostra cannot start meanwhile.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);

    QImage imagem;
    Falha falha;
    if (!carrega(d->ficheiro, imagem, falha)) {
        avisa(QStringLiteral("Erro ") + QString::number(falha.numero) + QStringLiteral("\r\n(")
              + falha.descricao + QStringLiteral(")\r\nNa função Mostra do ShowImg"));
        // On failure the border and background stay as they were, and Contentor reappears holding
        // its previous pixmap in the top-left square.
        d->label->hide();
        d->contentor->show();
        return false;
    }
    const QPixmap imagemVisivel = QPixmap::fromImage(imagem);

    // The hidden box takes the picture's own size.
    d->invisivel->setPixmap(imagemVisivel);
    // With margin 0 and no frame, adjustSize makes the hidden label exactly the pixmap's size,
    // which colocaContentor then uses.
    d->invisivel->adjustSize();
    d->tamanhoImagem = d->invisivel->size();

    d->contentor->setPixmap(imagemVisivel);
    // The hidden label drops its pixmap once the size is taken.
    d->invisivel->clear();

    // The 1-pixel box shrinks contentsRect, which is why colocaContentor must run after this call.
    setBorderStyle(1);
    // Placed once the border is drawn, inside it.
    colocaContentor();
    aplicaFundo();
    d->label->hide();
    d->contentor->show();
    return true;
}

quint8 ShowImg::Reset()
{
    d->contentor->clear();
    d->contentor->hide();
    setBorderStyle(1);
    aplicaFundo();
    d->ficheiro.clear();
    // tamanhoImagem is kept, but Ficheiro is now empty, so a later Mostra reports not found and
    // double clicks do nothing.
    return 0;
}

bool ShowImg::eventFilter(QObject *objecto, QEvent *evento)
{
    // Only double clicks on Contentor count, and only while Ficheiro names an existing path; the
    // event still goes on to QFrame.
    if (objecto == d->contentor && evento->type() == QEvent::MouseButtonDblClick
        && QFileInfo::exists(d->ficheiro))
        d->abridor(d->ficheiro);
    return QFrame::eventFilter(objecto, evento);
}

} // namespace qrx
