#pragma once

#include "CampoRegisto.h"

#include <QByteArray>
#include <QString>

#include <memory>

namespace qrx {

class LoteFicheiros;
class RegistoFixo;
class RegistoSeparado;

// The one writer of partner files: Windows-1252 text, every line ended by CR LF, written to a
// hidden temporary file beside the target and put in place only when complete and on the disk,
// so a failed run never leaves a half file. Acrescentar first copies the existing bytes into
// the new file: the old file stays as it was until the whole new content is in place.
//
// Alone, a writer is a batch of one: confirma() puts its file in place. Made with a
// LoteFicheiros, confirma() only says the file is complete; the batch's confirma() puts all
// its files in place together. A member that failed fails the batch unless the run drops it
// with descarta(). A link or anything but a regular file at the target name is refused.
class FicheiroParceiro {
public:
    enum class Modo { Substituir, Acrescentar };

    explicit FicheiroParceiro(QString caminho, Modo modo = Modo::Substituir);
    FicheiroParceiro(LoteFicheiros &lote, QString caminho, Modo modo = Modo::Substituir);
    ~FicheiroParceiro(); // without confirma() the new content is discarded
    FicheiroParceiro(const FicheiroParceiro &) = delete;
    FicheiroParceiro &operator=(const FicheiroParceiro &) = delete;

    // Opens the temporary file (and, when appending, copies the existing file into it).
    // False with errorString() when that is not possible (a missing folder, a link at the
    // name, a name already in the batch).
    bool abre();
    // Writes the text and CR LF. False once anything failed; the error stays.
    bool escreveLinha(const QString &linha);
    // A line with its record's fields: the preview shows them and a character the code page
    // cannot hold is named with its field.
    bool escreveLinha(const QString &linha, const CamposRegisto &campos);
    bool escreveRegisto(const RegistoFixo &registo);
    bool escreveRegisto(const RegistoSeparado &registo);
    // Alone: puts the file in place. In a batch: the file is complete and joins the batch's
    // confirma(). False, and the old file untouched, when anything failed ("disco cheio" when
    // the disk had no room).
    bool confirma();
    // Drops what was written; the old file stays as it was.
    void descarta();

    bool estaAberto() const;
    const QString &caminho() const { return m_caminho; }
    Modo modo() const { return m_modo; }
    qint64 linhasEscritas() const { return m_linhas; }
    // Characters written as "?" because the code page cannot hold them.
    qsizetype caracteresSubstituidos() const { return m_substituidos; }
    // Portuguese text naming the file and the reason of the last failure; empty when none.
    const QString &errorString() const { return m_erro; }

private:
    friend class LoteFicheiros;
    QString caminhoMostrado() const;
    bool despeja();
    bool escreve(const QString &linha, const CamposRegisto *campos);
    // The batch ended (confirmed, dropped or destroyed) while this writer was still attached.
    void soltaDoLote(bool loteDestruido);

    QString m_caminho;
    Modo m_modo;
    std::unique_ptr<LoteFicheiros> m_proprio; // alone: a batch of one
    LoteFicheiros *m_lote = nullptr;
    qsizetype m_posicao = -1;
    bool m_aberto = false;
    QByteArray m_pendente; // lines not yet handed to the system
    qint64 m_linhas = 0;
    qsizetype m_substituidos = 0;
    QString m_erro;
};

} // namespace qrx
