/*
 * Serves a small throwaway web site: pages and pictures made from the name in the request, with
 * nothing read from disk. The constructor fills the route table, and listen() opens a gate on a
 * free port and binds the HTTP server to it. From then on baseUrl() and address() yield links with
 * the real port. sourcesOf() builds its page and picture links through address(), so call it only
 * after listen() has succeeded.
 */
#include "sites/source_site.h"

#include "http/connection_gate.h"
#include "http/http_server.h"
#include "rpc_error.h"

#include <QBuffer>
#include <QCryptographicHash>
#include <QImage>
#include <QImageWriter>
#include <QPainter>

namespace velmora::standin {
namespace {

const QString kPages = QStringLiteral("/pages/");
const QString kPictures = QStringLiteral("/pictures/");

// A picture of the name's own colour with a lighter band, 640 x 400, in the format of its extension
// (a PNG where the platform cannot write that format).
QByteArray pictureBytes(const QString& name)
{
    // The same name gives the same picture, since hue, saturation and lightness come from its
    // hash. A first byte of 128 gives hue 128 * 360 / 256 = 180. The quint8 casts matter because
    // char may be signed, and a negative hue or saturation would be out of range.
    const QByteArray digest = QCryptographicHash::hash(name.toUtf8(), QCryptographicHash::Sha1);
    const QColor colour = QColor::fromHsl(quint8(digest[0]) * 360 / 256, 120 + quint8(digest[1]) % 80, 90 + quint8(digest[2]) % 60);
    QImage image(640, 400, QImage::Format_RGB32);
    image.fill(colour);
    QPainter painter(&image);
    painter.fillRect(QRect(0, 260, 640, 140), colour.lighter(140));
    painter.setBrush(colour.darker(130));
    painter.setPen(Qt::NoPen);
    painter.drawEllipse(QPoint(470, 150), 90, 90);
    painter.end();
    // The extension is lowered first, so "source-1-b.JPEG" also ends up as "jpg".
    const QString format = name.section(QLatin1Char('.'), -1).toLower() == u"jpeg" ? QStringLiteral("jpg")
                                                                                      : name.section(QLatin1Char('.'), -1).toLower();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format.toLatin1());
    // A failed write may leave some bytes behind, so the array is emptied and the buffer rewound
    // before the PNG goes in.
    if (!writer.write(image)) {
        bytes.clear();
        buffer.seek(0);
        image.save(&buffer, "PNG");
    }
    return bytes;
}

QByteArray contentTypeOf(const QString& name)
{
    const QString extension = name.section(QLatin1Char('.'), -1).toLower();
    if (extension == u"png") {
        return "image/png";
    }
    if (extension == u"webp") {
        return "image/webp";
    }
    return "image/jpeg";
}

} // namespace

// This site knows no accounts, so resolving a caller throws whatever the header holds. The HTTP
// server takes a reference to the route table, which is therefore declared, and built, first.
SourceSite::SourceSite(QObject* parent)
    : QObject(parent),
      routes_([](const QByteArray&) -> Caller { throw rpc_errors::sessionExpired(); }),
      http_(new HttpServer(routes_, this))
{
    routes_.addHttp(QHttpServerRequest::Method::Get, kPages, [](const QHttpServerRequest& request) {
        // The path arrives percent-decoded, so "%3Cb%3E" would become a tag in the title and
        // heading without the escaping.
        const QString name = request.url().path().mid(kPages.size()).toHtmlEscaped();
        HttpReply reply = HttpReply::plain(200, QStringLiteral("<!doctype html><html><head><title>%1</title></head>"
                                                               "<body><h1>%1</h1><p>A page an answer cites.</p></body></html>")
                                                    .arg(name)
                                                    .toUtf8());
        reply.contentType = "text/html; charset=utf-8";
        return reply;
    });
    routes_.addHttp(QHttpServerRequest::Method::Get, kPictures, [](const QHttpServerRequest& request) {
        const QString name = request.url().path().mid(kPictures.size());
        // The prefix is enough: "missing-source-2.jpg" gets a 404 as well as "missing.jpg". Names
        // with a further slash are refused too.
        if (name.startsWith(u"missing") || name.contains(QLatin1Char('/'))) {
            return HttpReply::plain(404, "not found");
        }
        HttpReply reply = HttpReply::plain(200, pictureBytes(name));
        reply.contentType = contentTypeOf(name);
        return reply;
    });
}

SourceSite::~SourceSite() = default;

quint16 SourceSite::listen(const QHostAddress& address)
{
    // Upgrade requests get a 404 because there is no bus on this site. The body limit is asked of
    // the route table for each request's path.
    gate_ = new ConnectionGate([](QTcpSocket* socket, const RequestHead&) { refuseConnection(socket, 404, "no bus here"); },
                               [this](const RequestHead& head) { return routes_.bodyLimitOf(head.target.path()); }, this);
    // Port 0 lets the system choose. The HTTP server is bound only after this succeeds.
    if (!gate_->listen(address, 0)) {
        return 0;
    }
    http_->bind(gate_);
    return gate_->serverPort();
}

QUrl SourceSite::baseUrl() const
{
    QUrl base;
    base.setScheme(QStringLiteral("http"));
    // Before listen() there is no gate, and the result is a placeholder with port 0.
    base.setHost(gate_ ? gate_->serverAddress().toString() : QStringLiteral("127.0.0.1"));
    base.setPort(gate_ ? gate_->serverPort() : 0);
    return base;
}

std::string SourceSite::address(const std::string& path) const
{
    QUrl url = baseUrl();
    url.setPath(QString::fromStdString(path));
    return url.toString().toStdString();
}

Json SourceSite::sourcesOf(int count) const
{
    static const char* const kTopics[] = {"Coastal flooding",     "Survey sampling",   "Literature reviews",
                                          "Research ethics",      "Citation styles",   "Open data",
                                          "Peer review",          "Qualitative coding", "Statistical power",
                                          "Thesis structure",     "Academic writing",  "Data visualisation",
                                          "Replication studies"};
    Json sources = Json::array();
    // Titles repeat after 13 sources: number 14 is "Coastal flooding" again, but keeps its own id,
    // 914, and its own page.
    for (int i = 0; i < count; ++i) {
        const int number = i + 1;
        const std::string slug = "source-" + std::to_string(number);
        std::string url = address("/pages/" + slug);
        // Only the page link is replaced. Source 5 (i = 4) still carries its two ordinary
        // pictures, while source 7 (i = 6) has none.
        if (number == 5) {
            url = "javascript:alert(document.cookie)";
        } else if (number == 7) {
            url = "file:///etc/hosts";
        }
        Json pictures = Json::array();
        switch (i % 4) {
        case 0:
            pictures = {address("/pictures/" + slug + "-a.jpg"), address("/pictures/" + slug + "-b.JPEG")};
            break;
        case 1:
            pictures = {address("/pictures/missing-" + slug + ".jpg"), address("/pictures/" + slug + ".jpg")};
            // Both source 2 (i = 1) and source 6 (i = 5) come here. Source 2 keeps the missing
            // picture followed by one that loads; the later ones get a single PNG.
            if (number != 2) {
                pictures = {address("/pictures/" + slug + ".png")};
            }
            break;
        case 2:
            break; // a source without pictures
        default:
            pictures = {address("/pictures/" + slug + ".webp"), address("/pictures/" + slug + "-c.jpg")};
            break;
        }
        sources.push_back({{"id", 900 + number},
                           {"title", std::string(kTopics[i % 13]) + ": what the evidence says"},
                           {"url", url},
                           {"image_urls", pictures}});
    }
    return sources;
}

} // namespace velmora::standin
