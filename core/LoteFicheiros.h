#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

namespace qrx {

class FicheiroParceiro;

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
class LoteFicheiros {
public:
    LoteFicheiros();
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
    bool termina(qsizetype posicao, QString &erro);
    void retiraEntrada(qsizetype posicao);
    void largaEscritor(qsizetype posicao);

    void anulaEntradas();
    void reporTudo();
    bool falhaConfirmacao(const QString &texto);

    QString nomeCanonico(const QString &caminho) const;

    std::vector<std::unique_ptr<Entrada>> m_entradas;
    QHash<QString, qsizetype> m_posicoes;          // final name (as compared) -> position
    mutable QHash<QString, QString> m_pastasCanonicas; // a run writes thousands of files into few folders
    QString m_erro;
};

} // namespace qrx
