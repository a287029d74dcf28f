#pragma once

#include <QByteArray>
#include <QHash>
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
// A transfer's messages (several lines each, some repeated) as the sentences of one text: a
// delivery is told in one message.
QString juntaFrases(const QStringList &mensagens);
// "FTP", "SFTP", "email": how a delivery goes, as the messages name it.
QString textoModoEntrega(PedidoEntrega::Modo modo);

// A delivery as a run asked for it, kept so that it can be made again with the very files the
// run wrote: each file of the request with its SHA-256 (hexadecimal) when the run handed it over.
struct EntregaRegistada {
    qint64 execucao = -1; // the run in the journal; -1 when it was not journalled
    QString ficheiroConfiguracao;
    PedidoEntrega pedido;
    QHash<QString, QByteArray> sha256;
    // The last attempt was done (nothing left to repeat).
    bool feita = false;

    bool vazia() const { return pedido.vazio(); }
    // Every file of the request, those to send and those to open, each once, in order.
    QStringList ficheiros() const
    {
        QStringList todos = pedido.ficheiros;
        for (const QString &f : pedido.abrir)
            if (!todos.contains(f))
                todos.append(f);
        return todos;
    }
};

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
