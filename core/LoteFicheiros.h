#pragma once

#include "CampoRegisto.h"
#include "ChaveDocumento.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QTemporaryDir;

namespace qrx {

class FicheiroParceiro;

// A character the partner's code page cannot hold, which the file holds as "?".
struct CaracterForaCodigo {
    QString caminho;  // the file
    qint64 linha = 0; // 1-based, in the file
    int coluna = 0;   // 1-based, in the line as written
    char32_t caractere = 0;
    QString campo;                           // the record's field; "" for a line given as text
    std::optional<ChaveDocumento> documento; // whose line it is, once the run said so

    // "documento FT n.º 7, série 1, ano 2024, campo Morada: "Ł" (U+0141) na linha 3, coluna
    // 45 do ficheiro "..."".
    QString descricao() const;
};

// A file of a batch once put in place, or once complete in a rehearsal.
struct FicheiroColocado {
    QString caminho; // the final name
    qint64 tamanho = 0;
    QByteArray sha256;                // hexadecimal, lower case
    QList<ChaveDocumento> documentos; // whose lines it holds, in the order written
};

// What a rehearsal made of one file: its bytes and, per line the run wrote, the record's fields
// and the document.
struct FicheiroEnsaio : FicheiroColocado {
    QByteArray bytes;
    qint64 linhasAnteriores = 0;       // lines the file held before (appending)
    QList<CamposRegisto> campos;       // per line written, after the earlier ones
    QList<qsizetype> documentoDaLinha; // per line written: position in documentos, -1 none
    QList<CaracterForaCodigo> foraDoCodigo;
};

// The partner files of one run, put in place together. Each file is written under a hidden
// temporary name in its target's folder (".~qrx.<letters>.tmp"); confirma() makes the data of
// all of them durable in one step, puts each under its final name and syncs the folders. Both
// files appear or neither: when a later file cannot be put in place the earlier ones get back
// what they held. Without confirma() nothing new stays. A run killed midway leaves only
// temporary files, which the next batch writing into that folder removes (those of a writer
// still running are locked and stay).
//
// Lines are written by FicheiroParceiro objects made with the batch; a program that writes a
// file by its own means asks caminhoTemporario() for the path to write. A writer that outlives
// its batch is closed when the batch ends. One thread at a time.
//
// A rehearsal (Modo::Ensaio) makes the same files from the same calls without touching the
// target folders: what would be written stays in memory (retiraEnsaio()), nothing is put in
// place and no leftover is removed. Only the checks of the names read the folders.
//
// Besides the bytes the batch keeps what the run may be asked about: whose lines each file
// holds (setDocumentoActual, atribui), the characters the code page cannot hold with their
// record field, and each file's size and SHA-256 once in place (colocados()).
class LoteFicheiros {
public:
    enum class Modo { Colocar, Ensaio };

    explicit LoteFicheiros(Modo modo = Modo::Colocar);
    ~LoteFicheiros(); // without confirma() every file of the batch is dropped
    LoteFicheiros(const LoteFicheiros &) = delete;
    LoteFicheiros &operator=(const LoteFicheiros &) = delete;

    // A hidden path in the folder of `caminho` for a program that writes the file itself;
    // confirma() puts what it wrote there under `caminho`. Empty, with errorString(), when
    // `caminho` cannot be written (same checks as FicheiroParceiro::abre()).
    QString caminhoTemporario(const QString &caminho);
    // Drops the file of that final name from the batch (its producer gave up).
    void retira(const QString &caminho);

    // Position, in the order they joined, of the file of the batch with that final name (the
    // same file however the path is spelt); -1 when none. A second file of a name already in
    // the batch is refused: this says whose it is.
    qsizetype posicaoDe(const QString &caminho) const;
    // Final names of the files in the batch, in the order they joined (dropped ones too, as "").
    QStringList caminhos() const;

    // Puts every file in place. False, with errorString() naming the file and the reason and
    // every final name holding what it held before, when any file of the batch failed, is
    // still being written, or cannot be made durable or put in place. The batch is empty
    // afterwards, ready for another run.
    bool confirma();
    // Drops every file of the batch; the final names keep what they held.
    void descarta();

    const QString &errorString() const { return m_erro; }

    Modo modo() const { return m_modo; }
    bool ensaio() const { return m_modo == Modo::Ensaio; }

    // The lines written from now on are the document's (nothing: not known yet).
    void setDocumentoActual(std::optional<ChaveDocumento> documento);
    // The lines written since the last attribution, in every file, are the document's.
    void atribui(const ChaveDocumento &documento);

    // Asked by confirma(), before anything is put in place, with the characters of the files
    // to put in place that the code page cannot hold; false drops the batch (errorString()
    // says so). Never asked in a rehearsal.
    using VerificacaoCodigo = std::function<bool(const QList<CaracterForaCodigo> &caracteres)>;
    void setVerificacaoCodigo(VerificacaoCodigo verificacao)
    {
        m_verificacao = std::move(verificacao);
    }

    // The files put in place (or rehearsed) since the batch was made, in that order.
    const QList<FicheiroColocado> &colocados() const { return m_colocados; }
    // The characters the code page could not hold in those files.
    const QList<CaracterForaCodigo> &foraDoCodigo() const { return m_foraDoCodigo; }
    // What a rehearsal made, taken out of the batch.
    QList<FicheiroEnsaio> retiraEnsaio();

    // Removes the temporary files that runs no longer alive left in `pasta`; returns how many.
    static int limpaRestos(const QString &pasta);
    // Whether a file name (no folder) is one of the batch's temporary names.
    static bool eNomeTemporario(const QString &nome);

private:
    friend class FicheiroParceiro;
    struct Entrada;

    // For FicheiroParceiro: the position of a new file of the batch, -1 with `erro` filled.
    qsizetype junta(const QString &caminho, bool acrescenta, FicheiroParceiro *escritor, QString &erro);
    bool escreve(qsizetype posicao, const char *dados, qint64 tamanho, QString &erro);
    // A line the writer has just handed over: its text, its record's fields (nullptr for a
    // bare text) and how many of its characters became "?".
    void anotaLinha(qsizetype posicao, const QString &linha, const CamposRegisto *campos,
                    qsizetype substituidos);
    bool termina(qsizetype posicao, QString &erro);
    void retiraEntrada(qsizetype posicao);
    void largaEscritor(qsizetype posicao);

    void anulaEntradas();
    void reporTudo();
    bool falhaConfirmacao(const QString &texto);
    bool confirmaEnsaio();
    void atribuiPendentes(Entrada &e, qsizetype documento);
    qsizetype indiceDocumento(const ChaveDocumento &documento);
    FicheiroColocado colocado(Entrada &e) const;

    QString nomeCanonico(const QString &caminho) const;

    std::vector<std::unique_ptr<Entrada>> m_entradas;
    QHash<QString, qsizetype> m_posicoes;          // final name (as compared) -> position
    mutable QHash<QString, QString> m_pastasCanonicas; // a run writes thousands of files into few folders
    QString m_erro;

    Modo m_modo;
    std::unique_ptr<QTemporaryDir> m_pastaEnsaio; // files libraries write in a rehearsal
    QList<ChaveDocumento> m_documentos;
    QHash<ChaveDocumento, qsizetype> m_indicesDocumentos;
    qsizetype m_documentoActual = -1;
    VerificacaoCodigo m_verificacao;
    QList<FicheiroColocado> m_colocados;
    QList<CaracterForaCodigo> m_foraDoCodigo;
    QList<FicheiroEnsaio> m_ensaiados;
};

} // namespace qrx
