#pragma once

#include "ExportadorDocumento.h"

#include <QString>

namespace qrx {

class Dialecto;
class FicheiroParceiro;
class Interaccao;
struct VarianteRorovuzo;

// The parts-invoice file "VAVEVOZERUDOR.TXT": one file per batch, each document appended as
// its header and one detail per priced line. A document goes into the file whole or not at all.
class Edi_Rorovuzo : public ExportadorDocumento {
public:
    static QString FicheiroSaida() { return QStringLiteral("VAVEVOZERUDOR.TXT"); }

    // Deletes the previous batch's file. Should that fail, the first document of the batch
    // replaces it instead of being appended to it.
    void LimpaFicheiro() override;
    bool Gera_Ficheiro() override;

    QString caminhoFicheiro() const;
    const VarianteRorovuzo &variante() const { return m_variante; }

protected:
    Edi_Rorovuzo(const VarianteRorovuzo &variante, Interaccao &interaccao);

private:
    void mostraErro(const QString &textoErro, const QString &funcao) const;
    bool AbreFicheiroDestino(FicheiroParceiro &ficheiro);
    const QString &consulta();

    const VarianteRorovuzo &m_variante;
    Interaccao &m_interaccao;
    // The statement is the same for every document of the batch.
    QString m_consulta;
    const Dialecto *m_dialectoConsulta = nullptr;
    bool m_substituiFicheiro = false;
};

class Edi_RorovuzoVaziveru : public Edi_Rorovuzo {
public:
    explicit Edi_RorovuzoVaziveru(Interaccao &interaccao);
};

// The shop variant: unit prices, returned lines, supplier code 114581.
class Edi_RorovuzoLoja : public Edi_Rorovuzo {
public:
    explicit Edi_RorovuzoLoja(Interaccao &interaccao);
};

} // namespace qrx
