/*
 * Describes the ProAlliance list window. It sets the column widths, which columns can be edited,
 * the PDF button and the red style for rows with a process number. The cell-button handler fills a
 * row's PDF cell from escolhePdf.
 */
#include "frmProAlliance.h"

#include "ProAlliance.h"

#include <DocumentGrid.h>

#include <QFileDialog>

namespace qrx {

DescricaoJanelaLista frmProAlliance::descricaoProAlliance()
{
    DescricaoJanelaLista d;
    d.tamanhoTwips = {18000, 7410};
    d.maximizaAoActivar = false;
    // Documents are told apart by their process number, never hidden.
    d.comEnviados = false;
    d.textoMarcar = QStringLiteral("Marcar todos");
    d.dicaMarcar =
        QStringLiteral("Inverte o visto de cada documento: os marcados ficam por marcar e os "
                       "outros ficam marcados (numa lista sem vistos, marca todos)");
    d.mensagemFim = QStringLiteral("Exportação terminada !");
    d.ordemMostrada = true;
    // Grid columns sit one past their field index, so c() adds 1 to every field before it looks up
    // the column.
    d.dispoeColunas = [](DocumentGrid &g) {
        const auto c = [&g](int campo) { return g.coluna(campo + 1); };
        const struct {
            int campo;
            int largura;
        } larguras[] = {{ProAlliance::Sel, 500},    {ProAlliance::Tipo, 650},
                        {ProAlliance::Numero, 900}, {ProAlliance::Codigo, 1500},
                        {ProAlliance::Nome, 4500},  {ProAlliance::Processo, 1500},
                        {ProAlliance::PDF, 6000},   {ProAlliance::Total, 1750}};
        for (const auto &l : larguras)
            g.setLarguraTwips(c(l.campo), l.largura);
        g.setEdicaoPermitida(true);
        // Only the tick and the PDF path can be edited or take focus. Every field from Sel up to
        // NumeroCampos is visited, so a new field added to ProAlliance is read-only unless it is
        // listed here.
        for (int campo = ProAlliance::Sel; campo < ProAlliance::NumeroCampos; ++campo) {
            const bool editavel = campo == ProAlliance::Sel || campo == ProAlliance::PDF;
            g.setSoLeitura(c(campo), !editavel);
            g.setFocavel(c(campo), editavel);
        }
        g.setBotao(c(ProAlliance::PDF), true);
        g.setFormato(c(ProAlliance::Total), QStringLiteral("###,###.##"));
        g.setOculta(c(ProAlliance::Serie), true);
        g.setOculta(c(ProAlliance::Ano), true);
        // Red: the documents that already have a process number, sent before.
        EstiloCelula processo;
        processo.corTexto = QColor(255, 0, 0);
        g.defineEstilo(QStringLiteral("Processo"), processo);
        // Earlier rules are cleared first, so laying out the columns again does not stack
        // duplicate rules.
        g.limpaRegrasEstilo();
        g.adicionaRegraEstilo(RegraEstilo::campoDiferente(QStringLiteral("Processo"),
                                                          QStringLiteral("Processo"), QString()));
    };
    // Other windows and columns are ignored. The chosen path overwrites the cell, so cancelling
    // the dialog writes an empty string and clears a PDF already chosen.
    d.botaoCelula = [](JanelaLista &janela, int linha, const QString &coluna) {
        auto *proAlliance = qobject_cast<frmProAlliance *>(&janela);
        if (!proAlliance || coluna != QLatin1String("PDF"))
            return;
        DocumentGrid &g = *janela.Grelha();
        g.setValor(linha, g.coluna(coluna), proAlliance->escolhePdf());
    };
    return d;
}

frmProAlliance::frmProAlliance(QWidget *parent)
    : JanelaLista(descricaoProAlliance(), std::make_unique<ProAlliance>(), parent)
{
}

QString frmProAlliance::escolhePdf()
{
    // A chooser set through setEscolhaPdf replaces the file dialog entirely.
    if (m_escolhaPdf)
        return m_escolhaPdf(this);
    return QFileDialog::getOpenFileName(this, QStringLiteral("Open"), QString(),
                                        QStringLiteral("Ficheiros PDF (*.PDF)"));
}

} // namespace qrx
