/*
 * Holds the one constant export-type table, built on first use, and per-instance maps of factories
 * that upper layers register by type number. Each row gives a type's number, text, family, the
 * batch commands that can export it, the parameter groups it shows and, for some, a window size
 * and settings copied into file fields. Every number goes through efectivo, for lookups and
 * registration alike, so a value outside 0 to 13 always lands on row 13. The free text functions
 * at the end read the same table.
 */
#include "TiposExportacao.h"

namespace qrx {

namespace {

// The row an out-of-range value falls back to, used as a position in the table.
constexpr qint16 TipoPorOmissao = 13;

// Sets one bit per listed group. Repeating a group changes nothing, and an empty list shows no
// group.
GruposParametros grupos(std::initializer_list<GrupoParametros> lista)
{
    GruposParametros conjunto;
    for (GrupoParametros grupo : lista)
        conjunto.set(std::size_t(grupo));
    return conjunto;
}

QList<TipoExportacao> criaTabela()
{
    using F = FamiliaExportacao;
    using C = ComandoBatch;
    using G = GrupoParametros;
    const ComandosBatch selecao = C::ExportSelecao;
    // Day-based types answer both the list and the export command for a date.
    const ComandosBatch dia = C::ListaDia | C::ExportDia;
    const ComandosBatch intervalo = C::ExportIntervalo;
    // Each row's number must equal its position, because efectivo indexes by position and returns
    // the row found there. Rows 11 and 12 give their own parameters-screen size, and the others
    // keep the 6000 by 6000 default.
    QList<TipoExportacao> tipos{
        {0, QStringLiteral("Virodezivad ad Evoderor"), F::ClienteEDI, selecao,
         grupos({G::Frame1, G::CampoEAN})},
        {1, QStringLiteral("Duduzorud"), F::ClienteEDI, selecao, grupos({G::Frame1})},
        {2, QStringLiteral("Duduzorud - Loja"), F::ClienteEDI, selecao, grupos({G::Frame1})},
        {3, QStringLiteral("Urbanos"), F::Logistica, dia, grupos({G::Frame1, G::Frame})},
        {4, QStringLiteral("Torres Tir"), F::Logistica, dia,
         grupos({G::Frame1, G::FrameProAlliance})},
        {5, QStringLiteral("TAS"), F::Logistica, dia, grupos({G::Frame1, G::Frame, G::FrameSMTP})},
        {6, QStringLiteral("CARF"), F::Transportadora, dia,
         grupos({G::FrameRs, G::FrameRsContreras})},
        {7, QStringLiteral("CTT "), F::Transportadora, dia,
         grupos({G::Frame1, G::CampoEAN, G::FrameCTT})},
        {8, QStringLiteral("Tape"), F::Transportadora, dia,
         grupos({G::Frame1, G::FrameRsContreras})},
        {9, QStringLiteral("GoExpress"), F::Transportadora, dia,
         grupos({G::FrameRs, G::FrameRsContreras})},
        {10, QStringLiteral("CTM"), F::Transportadora, dia,
         grupos({G::Frame1, G::FrameRsContreras})},
        {11,
         QStringLiteral("Zavuredida"),
         F::EstatisticasVendas,
         intervalo,
         grupos({G::Frame1}),
         {6075, 3030}},
        {12,
         QStringLiteral("Torrestir"),
         F::Transportadora,
         dia,
         grupos({G::Frame1, G::FrTorrestir}),
         {6000, 6500}},
        {13, QStringLiteral("Dachser"), F::ClienteEDI, selecao, grupos({G::Frame1, G::CampoEAN})},
    };
    // Checked only in debug builds; a release build with a wrong row count still runs.
    Q_ASSERT(tipos.size() == NumeroTiposExportacao);
    const QString configuracao = QStringLiteral("Configuracao");
    const QString ctt = QStringLiteral("CTT");
    // Only rows 0 and 7 copy settings into fields: EAN, with a width of 20, and the CTT keys, with
    // widths of 20 and 255.
    tipos[0].camposDefinicoes = {{configuracao, QStringLiteral("EAN"), 20}};
    tipos[7].camposDefinicoes = {{ctt, QStringLiteral("CodigoMinuta"), 20},
                                 {ctt, QStringLiteral("Impressora"), 255},
                                 {ctt, QStringLiteral("Etiquetadora"), 255},
                                 {ctt, QStringLiteral("CodigoAT"), 255}};
    return tipos;
}

qint16 numeroEfectivo(int valor)
{
    // Folds any value onto a real row number, so 20 and -1 both become 13.
    return TiposExportacao::efectivo(valor).numero;
}

template <class Mapa>
const typename Mapa::mapped_type *procura(const Mapa &mapa, int valor)
{
    // Returns nullptr when no factory was registered for the folded number; the pointer stays
    // valid until that map entry is replaced or the instance is destroyed.
    const auto it = mapa.find(numeroEfectivo(valor));
    return it == mapa.end() ? nullptr : &it->second;
}

} // namespace

const QList<TipoExportacao> &TiposExportacao::tabela()
{
    // Static local, built once on first call; every reference returned points at this same list.
    static const QList<TipoExportacao> tipos = criaTabela();
    return tipos;
}

QStringList TiposExportacao::textos()
{
    QStringList textos;
    for (const TipoExportacao &tipo : tabela())
        textos.append(tipo.texto);
    return textos;
}

const TipoExportacao &TiposExportacao::efectivo(int valor)
{
    const QList<TipoExportacao> &tipos = tabela();
    // For example, 5 gives row 5, while 14 or -3 give row 13.
    return tipos.at(valor >= 0 && valor < tipos.size() ? valor : TipoPorOmissao);
}

QString TiposExportacao::textoNaoDisponivel(int valor)
{
    const TipoExportacao &tipo = efectivo(valor);
    // Both placeholders are filled in one arg call with the folded row's number and text, so an
    // unknown value is reported as type 13.
    return QStringLiteral("O tipo de exportação %1 \"%2\" ainda não está disponível nesta versão.")
        .arg(QString::number(tipo.numero), tipo.texto);
}

void TiposExportacao::registaExportadorDocumento(qint16 numero, FabricaExportadorDocumento fabrica)
{
    // Registering again for a number replaces the earlier factory, and an out-of-range number
    // replaces 13's.
    m_exportadoresDocumento[numeroEfectivo(numero)] = std::move(fabrica);
}

void TiposExportacao::registaExportadorLista(qint16 numero, FabricaExportadorLista fabrica)
{
    m_exportadoresLista[numeroEfectivo(numero)] = std::move(fabrica);
}

void TiposExportacao::registaExportadorIntervalo(qint16 numero, FabricaExportadorIntervalo fabrica)
{
    m_exportadoresIntervalo[numeroEfectivo(numero)] = std::move(fabrica);
}

void TiposExportacao::registaJanela(qint16 numero, FabricaJanela fabrica)
{
    m_janelas[numeroEfectivo(numero)] = std::move(fabrica);
}

const TiposExportacao::FabricaExportadorDocumento *TiposExportacao::exportadorDocumento(int valor) const
{
    return procura(m_exportadoresDocumento, valor);
}

const TiposExportacao::FabricaExportadorLista *TiposExportacao::exportadorLista(int valor) const
{
    return procura(m_exportadoresLista, valor);
}

const TiposExportacao::FabricaExportadorIntervalo *
TiposExportacao::exportadorIntervalo(int valor) const
{
    return procura(m_exportadoresIntervalo, valor);
}

const TiposExportacao::FabricaJanela *TiposExportacao::janela(int valor) const
{
    return procura(m_janelas, valor);
}

QString TextoTipoExportacao(int tipo)
{
    // Same fallback as efectivo: any value outside the table gives row 13's text.
    return TiposExportacao::efectivo(tipo).texto;
}

const QStringList &TextosTiposExportacao()
{
    // A copy of the table's texts made on first call and kept for the program's life.
    static const QStringList textos = TiposExportacao::textos();
    return textos;
}

} // namespace qrx
