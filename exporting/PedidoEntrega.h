#pragma once

#include <QString>
#include <QStringList>

namespace qrx {

// What an export type delivers after a run: the files in order, by one way, then the files to
// open with the desktop's program for them.
struct PedidoEntrega {
    enum class Modo { Nenhuma, FTP, SFTP, Email };

    struct Email {
        QString de;
        QString para;
        QString assunto;
        QString corpo;
        QString textoEnviado;     // told when the server accepted it; "" says nothing
        QString textoNaoEnviado;  // told when it did not
    };

    Modo modo = Modo::Nenhuma;
    QStringList ficheiros;
    Email email;
    QStringList abrir;

    bool vazio() const { return modo == Modo::Nenhuma && abrir.isEmpty(); }
};

// One file as the delivery handed it over.
struct EnvioFicheiro {
    QString ficheiro;          // the local file
    QString remoto;            // its name on the server, or the mail's recipients
    qint64 tamanhoRemoto = -1; // as the server reported it; -1 when it said nothing
    QString resposta;          // the server's last reply
};

// "Não foram enviados os ficheiros: a, b", the result of an upload that left files behind.
QString textoNaoEnviados(const QStringList &ficheiros);

// How a delivery ended.
struct ResultadoEntrega {
    enum class Estado { NaoPedida, Omitida, Feita, Falhou };

    ResultadoEntrega() = default;
    ResultadoEntrega(Estado e, QString texto) : estado(e), mensagem(std::move(texto)) {}

    Estado estado = Estado::NaoPedida;
    QString mensagem;   // what failed; "" when done
    PedidoEntrega::Modo modo = PedidoEntrega::Modo::Nenhuma;
    QList<EnvioFicheiro> envios; // the files handed over, in order
};

} // namespace qrx
