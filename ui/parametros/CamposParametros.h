#pragma once

#include <SeccoesExportacao.h>

#include <QString>

#include <span>

namespace qrx {

// Which input field holds which key: the field's index (Campo(n), or tb_tt_campo(n) for the
// Torrestir section) and the member of the section's struct.
template <class Dados>
struct CampoChave {
    int indice;
    QString Dados::*membro;
};

std::span<const CampoChave<DadosUrbanos>> CamposUrbanos();
std::span<const CampoChave<DadosProAlliance>> CamposProAlliance();
std::span<const CampoChave<DadosSMTP>> CamposSMTP();
std::span<const CampoChave<DadosRsContreras>> CamposRsContreras();   // with "Armazens"
std::span<const CampoChave<DadosCTT>> CamposCTT();                   // text keys only
std::span<const CampoChave<DadosTorresTir>> CamposTorresTir();       // tb_tt_campo indices

// The fields that hold numbers (series, the free column's number): Campo(n) and tb_tt_campo(n).
std::span<const int> CamposNumericos();
std::span<const int> CamposNumericosTorrestir();

inline constexpr int IndiceDirectoria = 0;
inline constexpr int IndiceEAN = 1;
inline constexpr int NumeroCampos = 60;
inline constexpr int NumeroCamposTorrestir = 13;
// The warehouses' folders (types 6 and 9).
inline constexpr int IndicesPercurso[] = {56, 58};

} // namespace qrx
