#include "JanelaPrevisualizacao.h"

#include <Windows1252.h>

#include <QComboBox>
#include <QDir>
#include <QEvent>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextEdit>
#include <QVBoxLayout>

#include <algorithm>

namespace qrx {

JanelaPrevisualizacao::JanelaPrevisualizacao(QList<FicheiroEnsaio> ficheiros, QWidget *parent)
    : QWidget(parent, Qt::Window), m_ficheiros(std::move(ficheiros))
{
    setObjectName(QStringLiteral("frmPrevisualizacao"));
    setWindowTitle(QStringLiteral("Pré-visualizar"));
    const QFont fixa = QFontDatabase::systemFont(QFontDatabase::FixedFont);

    // Each entry shows the path in the platform's separators and the byte count. Entry i is file
    // i, which keeps the combo's index usable as `m_ficheiros`'s index.
    m_cbFicheiro = new QComboBox(this);
    m_cbFicheiro->setObjectName(QStringLiteral("cbFicheiro"));
    for (const FicheiroEnsaio &f : std::as_const(m_ficheiros))
        m_cbFicheiro->addItem(QStringLiteral("%1 (%2 bytes)")
                                  .arg(QDir::toNativeSeparators(f.caminho))
                                  .arg(f.bytes.size()));

    m_regua = new QLabel(this);
    m_regua->setObjectName(QStringLiteral("Regua"));
    m_regua->setFont(fixa);
    m_regua->setTextFormat(Qt::PlainText);
    // The texts below follow the cursor and the file: they never make the window wider.
    m_regua->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    m_cbFicheiro->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    m_cbFicheiro->setMinimumContentsLength(20);

    m_texto = new QPlainTextEdit(this);
    m_texto->setObjectName(QStringLiteral("Texto"));
    m_texto->setFont(fixa);
    m_texto->setReadOnly(true);
    m_texto->setLineWrapMode(QPlainTextEdit::NoWrap);
    // Read only, but the cursor moves, so that each field can be pointed at.
    m_texto->setTextInteractionFlags(Qt::TextSelectableByKeyboard | Qt::TextSelectableByMouse);

    m_lbPosicao = new QLabel(this);
    m_lbPosicao->setObjectName(QStringLiteral("lbPosicao"));
    m_lbPosicao->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    m_lbCampos = new QLabel(this);
    m_lbCampos->setObjectName(QStringLiteral("lbCampos"));
    m_lbCampos->setWordWrap(true);
    m_lbCampos->setTextFormat(Qt::PlainText);
    m_lbCampos->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);

    m_lstForaDoCodigo = new QListWidget(this);
    m_lstForaDoCodigo->setObjectName(QStringLiteral("lstForaDoCodigo"));
    m_lstForaDoCodigo->setMaximumHeight(120);

    m_btFechar = new QPushButton(QStringLiteral("&Fechar"), this);
    m_btFechar->setObjectName(QStringLiteral("btFechar"));
    m_btFechar->setAutoDefault(false);
    connect(m_btFechar, &QPushButton::clicked, this, &QWidget::close);

    auto *disposicao = new QVBoxLayout(this);
    disposicao->addWidget(m_cbFicheiro);
    disposicao->addWidget(m_regua);
    disposicao->addWidget(m_texto, 1);
    disposicao->addWidget(m_lbPosicao);
    disposicao->addWidget(m_lbCampos);
    disposicao->addWidget(m_lstForaDoCodigo);
    auto *botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(m_btFechar);
    disposicao->addLayout(botoes);

    connect(m_cbFicheiro, &QComboBox::currentIndexChanged, this,
            &JanelaPrevisualizacao::mostraFicheiro);
    connect(m_texto, &QPlainTextEdit::cursorPositionChanged, this,
            &JanelaPrevisualizacao::actualizaPosicao);
    connect(m_texto->horizontalScrollBar(), &QScrollBar::valueChanged, this,
            &JanelaPrevisualizacao::actualizaRegua);
    // Clearing the list emits row -1, hence the guard. The list's rows follow `foraDoCodigo`'s
    // order because mostraFicheiro adds them in that order.
    connect(m_lstForaDoCodigo, &QListWidget::currentRowChanged, this, [this](int linha) {
        if (m_actual < 0 || linha < 0)
            return;
        const CaracterForaCodigo &c = m_ficheiros.at(m_actual).foraDoCodigo.at(linha);
        vaiPara(c.linha, c.coluna);
    });

    // The ruler fits the text's width as soon as the text has one.
    m_texto->viewport()->installEventFilter(this);
    resize(900, 600);
    // With no files, -1 leaves the text empty.
    mostraFicheiro(m_ficheiros.isEmpty() ? -1 : 0);
}

void JanelaPrevisualizacao::setDescricaoCampo(std::function<QString(const QString &)> descricao)
{
    m_descricaoCampo = std::move(descricao);
    // Redraws the position line at once so the new descriptions show without a cursor move.
    actualizaPosicao();
}

QString JanelaPrevisualizacao::nomeCampo(const CampoRegisto &campo) const
{
    const QString nome = designacaoCampo(campo);
    const QString descricao =
        m_descricaoCampo && !campo.nome.isEmpty() ? m_descricaoCampo(campo.nome) : QString();
    // The description is added in parentheses only when it says something the name does not: for
    // example "NIF (Número fiscal)", but just "NIF" when both are equal or no description is
    // found.
    return descricao.isEmpty() || descricao == nome ? nome : nome + u" (" + descricao + u')';
}

QString JanelaPrevisualizacao::textoCampo(const CampoRegisto &campo) const
{
    // A field without a name is named by its columns already.
    if (campo.nome.isEmpty() && campo.comprimento > 0)
        return designacaoCampo(campo);
    if (campo.comprimento <= 0)
        return nomeCampo(campo) + QStringLiteral(" (vazio)");
    if (campo.comprimento == 1)
        return QStringLiteral("%1 %2").arg(nomeCampo(campo)).arg(campo.inicio + 1);
    return QStringLiteral("%1 %2-%3")
        .arg(nomeCampo(campo))
        .arg(campo.inicio + 1)
        .arg(campo.inicio + campo.comprimento);
}

void JanelaPrevisualizacao::keyPressEvent(QKeyEvent *evento)
{
    if (evento->key() == Qt::Key_Escape && evento->modifiers() == Qt::NoModifier) {
        close();
        return;
    }
    QWidget::keyPressEvent(evento);
}

bool JanelaPrevisualizacao::eventFilter(QObject *objecto, QEvent *evento)
{
    if (objecto == m_texto->viewport() && evento->type() == QEvent::Resize)
        actualizaRegua();
    // Returns the base filter's answer, so the resize still reaches the viewport.
    return QWidget::eventFilter(objecto, evento);
}

JanelaPrevisualizacao::~JanelaPrevisualizacao() = default;

// Two lines, tens and units, one character per column. The tens digit appears only at multiples of
// ten. For example, primeira 8 with colunas 5 covers columns 8 to 12 and gives "  1  " over
// "89012"; column 100 shows a tens digit of 0.
QString JanelaPrevisualizacao::textoRegua(int primeira, int colunas)
{
    QString dezenas;
    QString unidades;
    dezenas.reserve(colunas);
    unidades.reserve(colunas);
    for (int coluna = primeira; coluna < primeira + colunas; ++coluna) {
        dezenas += coluna % 10 == 0 ? QChar(u'0' + (coluna / 10) % 10) : QChar(u' ');
        unidades += QChar(u'0' + coluna % 10);
    }
    return dezenas + u'\n' + unidades;
}

void JanelaPrevisualizacao::mostraFicheiro(int indice)
{
    // Setting the combo's index below re-emits currentIndexChanged. Because `m_actual` is already
    // updated, that nested call returns here.
    if (indice == m_actual && indice >= 0)
        return;
    m_actual = indice;
    m_lstForaDoCodigo->clear();
    if (indice < 0 || indice >= m_ficheiros.size()) {
        m_texto->clear();
        return;
    }
    if (m_cbFicheiro->currentIndex() != indice)
        m_cbFicheiro->setCurrentIndex(indice);
    const FicheiroEnsaio &f = m_ficheiros.at(indice);
    // The bytes as the partner reads them: Windows-1252, lines ended by CR LF.
    QString texto = descodificaWindows1252(f.bytes);
    texto.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    // Dropping the final line end keeps an empty block from appearing after the last line.
    if (texto.endsWith(u'\n'))
        texto.chop(1);
    m_texto->setPlainText(texto);

    QList<QTextEdit::ExtraSelection> marcas;
    QTextCharFormat formato;
    formato.setBackground(QColor(0xFF, 0xC0, 0xC0));
    formato.setToolTip(QStringLiteral("O Windows-1252 não tem este carácter"));
    for (const CaracterForaCodigo &c : f.foraDoCodigo) {
        m_lstForaDoCodigo->addItem(c.descricao());
        // `linha` and `coluna` are 1-based. A character whose line is not in the document is still
        // listed but gets no highlight.
        const QTextBlock bloco = m_texto->document()->findBlockByNumber(int(c.linha - 1));
        if (!bloco.isValid())
            continue;
        QTextEdit::ExtraSelection marca;
        marca.cursor = QTextCursor(bloco);
        marca.cursor.setPosition(bloco.position() + c.coluna - 1);
        marca.cursor.setPosition(bloco.position() + c.coluna, QTextCursor::KeepAnchor);
        marca.format = formato;
        marcas.append(marca);
    }
    m_texto->setExtraSelections(marcas);
    m_lstForaDoCodigo->setVisible(!f.foraDoCodigo.isEmpty());
    // Opens at the first line this run writes, after the lines the file already had.
    vaiPara(f.linhasAnteriores + 1, 1);
}

// Takes a 1-based line and column. The column is clamped to the line's last position (block length
// minus its separator), so an out-of-range column lands at the end of the line. A missing line
// changes nothing.
void JanelaPrevisualizacao::vaiPara(qint64 linha, int coluna)
{
    const QTextBlock bloco = m_texto->document()->findBlockByNumber(int(linha - 1));
    if (!bloco.isValid())
        return;
    QTextCursor cursor(bloco);
    cursor.setPosition(bloco.position() + qBound(0, coluna - 1, bloco.length() - 1));
    m_texto->setTextCursor(cursor);
    m_texto->ensureCursorVisible();
    actualizaPosicao();
}

// `linha` is the 0-based block number. For example, with linhasAnteriores 3, block 3 (the fourth
// line) is the first written record, campos[0]. Earlier blocks, and blocks past the written
// records, have no fields.
const CamposRegisto *JanelaPrevisualizacao::camposDaLinha(qint64 linha) const
{
    if (m_actual < 0)
        return nullptr;
    const FicheiroEnsaio &f = m_ficheiros.at(m_actual);
    const qint64 escrita = linha - f.linhasAnteriores;
    if (escrita < 0 || escrita >= f.campos.size())
        return nullptr;
    return &f.campos.at(escrita);
}

void JanelaPrevisualizacao::actualizaPosicao()
{
    const QTextCursor cursor = m_texto->textCursor();
    const qint64 linha = cursor.blockNumber();
    const int coluna = cursor.positionInBlock();
    QString posicao = QStringLiteral("Linha %1, coluna %2").arg(linha + 1).arg(coluna + 1);
    QStringList campos;
    if (const CamposRegisto *registo = camposDaLinha(linha)) {
        if (const CampoRegisto *campo = campoNaColuna(*registo, coluna))
            posicao += campo->comprimento == 1
                ? QStringLiteral(": %1 (coluna %2)").arg(nomeCampo(*campo)).arg(campo->inicio + 1)
                : QStringLiteral(": %1 (colunas %2 a %3)")
                      .arg(nomeCampo(*campo))
                      .arg(campo->inicio + 1)
                      .arg(campo->inicio + campo->comprimento);
        // Sorted by start column on a copy; the stable sort keeps fields that start at the same
        // column in their stored order.
        CamposRegisto ordenados = *registo;
        std::stable_sort(
            ordenados.begin(), ordenados.end(),
            [](const CampoRegisto &a, const CampoRegisto &b) { return a.inicio < b.inicio; });
        for (const CampoRegisto &c : std::as_const(ordenados))
            campos.append(textoCampo(c));
    } else if (m_actual >= 0 && linha < m_ficheiros.at(m_actual).linhasAnteriores) {
        posicao += QStringLiteral(" (linha que o ficheiro já tinha)");
    }
    m_lbPosicao->setText(posicao);
    m_lbCampos->setText(campos.join(QStringLiteral("  |  ")));
    actualizaRegua();
}

void JanelaPrevisualizacao::actualizaRegua()
{
    const QFontMetrics medida(m_texto->font());
    // The width of '0' is the column width in the fixed font. It is never below 1, so the
    // divisions below cannot be by zero.
    const int largura = qMax(1, medida.horizontalAdvance(u'0'));
    // The first visible column is 1-based. For example, a scroll value of 70 pixels at 7 pixels a
    // column gives column 11.
    const int primeira = m_texto->horizontalScrollBar()->value() / largura + 1;
    const int colunas = qMax(10, m_texto->viewport()->width() / largura);
    // The left margin shifts the ruler so that its first digit sits over the text's first
    // character.
    m_regua->setContentsMargins(m_texto->frameWidth() + int(m_texto->document()->documentMargin()),
                                0, 0, 0);
    // Under the digits, a mark at the cursor's column.
    m_colunaRegua = m_texto->textCursor().positionInBlock() + 1;
    const int marcada = m_colunaRegua - primeira;
    // For example, with the cursor at column 15 and primeira 11, marcada is 4, giving four spaces
    // and '^'. Off screen, a single space keeps the ruler at three lines, so its height stays
    // fixed.
    const QString marca = marcada >= 0 && marcada < colunas ? QString(QString(marcada, u' ') + u'^')
                                                            : QStringLiteral(" ");
    m_regua->setText(textoRegua(primeira, colunas) + u'\n' + marca);
}

} // namespace qrx
