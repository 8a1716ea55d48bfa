#pragma once

#include <QHashFunctions>
#include <QStringList>
#include <iosfwd>

/// What the two kinds of path share. A path is valid by construction: whatever would make one from a bad segment
/// throws ProtocolError.
class Path {
public:
    /// Not empty, "." or "..", without '/' or control characters, and at most 512 bytes of UTF-8.
    [[nodiscard]] static bool IsValidSegment(QStringView segment);
    /// Whether `text` has a document's even number of segments.
    [[nodiscard]] static bool NamesDocument(const QString& text) { return text.count('/') % 2 == 1; }

    /// "classes/7b/students"
    [[nodiscard]] const QString& Text() const { return text; }
    /// The last segment.
    [[nodiscard]] QString Id() const { return text.sliced(text.lastIndexOf('/') + 1); }
    [[nodiscard]] QStringList Segments() const { return text.split('/'); }

    friend bool operator==(const Path& a, const Path& b) { return a.text == b.text; }
    friend bool operator<(const Path& a, const Path& b) { return a.text < b.text; }
    friend size_t qHash(const Path& path, size_t seed = 0) { return qHash(path.text, seed); }
    /// Lets a path fill a log line's placeholder.
    friend QString ToText(const Path& path) { return path.text; }
    friend std::ostream& operator<<(std::ostream& out, const Path& path);

protected:
    struct Checked {
        QString text;
    };
    explicit Path(Checked checked) : text(std::move(checked.text)) {}

    [[nodiscard]] static Checked Check(const QString& text);
    [[nodiscard]] static Checked Append(const QString& parent, const QString& segment);

private:
    QString text;
};

class DocumentPath;

/// `CollectionPath("classes").Document(classId).Collection("students")`
class CollectionPath : public Path {
public:
    /// A top-level collection.
    explicit CollectionPath(const QString& id) : Path(Append({}, id)) {}
    /// For a whole path that arrives as text. Never paste one together to parse it.
    [[nodiscard]] static CollectionPath Parse(const QString& text);

    [[nodiscard]] DocumentPath Document(const QString& id) const;
    /// A document with a new random id.
    [[nodiscard]] DocumentPath NewDocument() const;

private:
    friend class DocumentPath;
    explicit CollectionPath(Checked checked) : Path(std::move(checked)) {}
};

class DocumentPath : public Path {
public:
    /// For a whole path that arrives as text. Never paste one together to parse it.
    [[nodiscard]] static DocumentPath Parse(const QString& text);

    [[nodiscard]] CollectionPath Collection(const QString& id) const;
    [[nodiscard]] CollectionPath Parent() const;

private:
    friend class CollectionPath;
    explicit DocumentPath(Checked checked) : Path(std::move(checked)) {}
};

/// 20 letters and digits from the system's secure random source.
[[nodiscard]] QString RandomId();
