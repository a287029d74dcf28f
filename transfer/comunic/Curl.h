#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <curl/curl.h>

#include <memory>

namespace qrx::comunic {

// One libcurl easy handle with its error buffer; released with the object.
class CurlEasy {
public:
    CurlEasy();
    ~CurlEasy();
    CurlEasy(const CurlEasy &) = delete;
    CurlEasy &operator=(const CurlEasy &) = delete;

    CURL *get() const { return m_curl; }
    bool valido() const { return m_curl != nullptr; }

    // What the last failure means in Portuguese, with the detail libcurl wrote for it (else the
    // generic text of the code).
    QString descricao(CURLcode codigo) const;
    void limpaErro() { m_erro[0] = '\0'; }

private:
    CURL *m_curl = nullptr;
    char m_erro[CURL_ERROR_SIZE] = {};
};

// A curl_slist built from texts (recipients, quote commands); freed with the object.
class CurlLista {
public:
    CurlLista() = default;
    explicit CurlLista(const QStringList &textos);
    ~CurlLista();
    CurlLista(const CurlLista &) = delete;
    CurlLista &operator=(const CurlLista &) = delete;

    void acrescenta(const QString &texto);
    curl_slist *get() const { return m_lista; }
    // False when libcurl could not store a text (out of memory): the list is incomplete.
    bool completa() const { return m_completa; }

private:
    curl_slist *m_lista = nullptr;
    bool m_completa = true;
};

// Texts given to curl_easy_setopt must outlive the transfer; libcurl copies strings, so a
// temporary UTF-8 copy is enough.
CURLcode defineTexto(CURL *curl, CURLoption opcao, const QString &texto);

} // namespace qrx::comunic
