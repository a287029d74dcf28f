#pragma once

#include <QFlags>
#include <QList>
#include <QSize>
#include <QString>
#include <QStringList>

#include <bitset>
#include <functional>
#include <map>
#include <memory>

class QMdiArea;

namespace qrx {

class CDataAccess;
class ExportadorDocumento;
class ExportadorIntervalo;
class ExportadorLista;
class Interaccao;
class Relogio;

// The partner families; each has its folder of exporters and its windows.
enum class FamiliaExportacao { ClienteEDI, Logistica, Transportadora, EstatisticasVendas };

// The commands of qrxedi-batch that run an export of the type.
enum class ComandoBatch {
    ExportSelecao = 0x1,    // export --doc-type T --series S --year Y ...
    ListaDia = 0x2,         // list --date D
    ExportDia = 0x4,        // export --date D
    ExportIntervalo = 0x8,  // export --from D1 --to D2
};
Q_DECLARE_FLAGS(ComandosBatch, ComandoBatch)
Q_DECLARE_OPERATORS_FOR_FLAGS(ComandosBatch)

// The groups of settings the parameters screen shows or hides with the export type.
enum class GrupoParametros {
    Frame1,            // output folder and EAN code
    CampoEAN,          // the EAN label and field inside Frame1
    Frame,             // Urbanos, TAS
    FrameProAlliance,
    FrameSMTP,
    FrameRsContreras,
    FrameRs,           // warehouses; takes Frame1's place
    FrameCTT,
    FrTorrestir,
};
inline constexpr int NumeroGruposParametros = 9;
using GruposParametros = std::bitset<NumeroGruposParametros>;

inline constexpr int NumeroTiposExportacao = 14;

// A setting the type copies into a field of its files: a longer value is cut to the field's
// width (its first characters kept), as the format says, and the person is told.
struct CampoDefinicao {
    QString seccao;
    QString chave;
    int largura = 0;
};

// One export type as the whole program knows it.
struct TipoExportacao {
    qint16 numero = 0;
    QString texto;                  // its text in the parameters screen's list
    FamiliaExportacao familia = FamiliaExportacao::ClienteEDI;
    ComandosBatch comandos;
    GruposParametros parametros;     // the groups shown; every other one is hidden
    QSize tamanhoParametrosTwips{6000, 6000};
    QList<CampoDefinicao> camposDefinicoes = {};

    bool mostraGrupo(GrupoParametros grupo) const { return parametros.test(std::size_t(grupo)); }
};

// The one export-type table: the constant rows, and what the layers above register per type
// when a program starts (exporters, then windows), so that no code below them names a
// widget or an exporter class. Every question about a type number is asked here.
class TiposExportacao {
public:
    using FabricaExportadorDocumento =
        std::function<std::unique_ptr<ExportadorDocumento>(Interaccao &, const Relogio &)>;
    using FabricaExportadorLista = std::function<std::unique_ptr<ExportadorLista>()>;
    using FabricaExportadorIntervalo = std::function<std::unique_ptr<ExportadorIntervalo>()>;
    // Creates a fresh processing window in the MDI area, gives it bd and shows it.
    using FabricaJanela = std::function<void(CDataAccess &bd, QMdiArea &area)>;

    // Every type, in number order (the number is the position in the list).
    static const QList<TipoExportacao> &tabela();
    static QStringList textos();
    // The row a stored value works as: any value outside the table works as 13.
    static const TipoExportacao &efectivo(int valor);
    // The message for a type without a window in this version.
    static QString textoNaoDisponivel(int valor);

    void registaExportadorDocumento(qint16 numero, FabricaExportadorDocumento fabrica);
    void registaExportadorLista(qint16 numero, FabricaExportadorLista fabrica);
    void registaExportadorIntervalo(qint16 numero, FabricaExportadorIntervalo fabrica);
    void registaJanela(qint16 numero, FabricaJanela fabrica);

    // What is registered for the type a stored value works as; nullptr when nothing.
    const FabricaExportadorDocumento *exportadorDocumento(int valor) const;
    const FabricaExportadorLista *exportadorLista(int valor) const;
    const FabricaExportadorIntervalo *exportadorIntervalo(int valor) const;
    const FabricaJanela *janela(int valor) const;

private:
    std::map<qint16, FabricaExportadorDocumento> m_exportadoresDocumento;
    std::map<qint16, FabricaExportadorLista> m_exportadoresLista;
    std::map<qint16, FabricaExportadorIntervalo> m_exportadoresIntervalo;
    std::map<qint16, FabricaJanela> m_janelas;
};

// The list text of a type; any value outside the table gives the text of 13.
QString TextoTipoExportacao(int tipo);
const QStringList &TextosTiposExportacao();

} // namespace qrx
