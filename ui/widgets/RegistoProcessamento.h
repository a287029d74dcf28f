#pragma once

#include <QString>

#include <functional>
#include <map>

class QMdiArea;

namespace qrx {

class CDataAccess;
class Interaccao;

// Which processing window each export type opens. Each family of exporters registers its
// window; the main window asks for the type read from the settings file. Values outside 0..13
// open the window of type 13, as the dispatch table says.
class RegistoProcessamento {
public:
    // Creates a fresh window in the MDI area, gives it bd and shows it (its Mostra).
    using CriaJanela = std::function<void(CDataAccess &bd, QMdiArea &area)>;

    void regista(int tipoExportacao, CriaJanela cria);
    bool registado(int tipoExportacao) const;

    // Opens the window of the type; a type whose window is not built yet gets a message that
    // names it and opens nothing. Returns whether a window was opened.
    bool abre(int tipoExportacao, CDataAccess &bd, QMdiArea &area, Interaccao &interaccao) const;

    // The type whose window a stored value opens (outside 0..13: 13).
    static int tipoEfectivo(int tipoExportacao);
    // The message for a type without a window yet.
    static QString textoNaoDisponivel(int tipoExportacao);

private:
    std::map<int, CriaJanela> m_janelas;
};

} // namespace qrx
