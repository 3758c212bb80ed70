// Registry of product names, data-file keys, per-dialog product lists and
// model-file paths. Short-lived: every construction re-reads "catalog.json".
#pragma once

#include "model/systems/ZynCatalog.h"

#include <QHash>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QVector>

#include <memory>

class ZynProductNames
{
public:
    ZynProductNames();
    ~ZynProductNames();
    ZynProductNames(const ZynProductNames&) = delete;
    ZynProductNames& operator=(const ZynProductNames&) = delete;

    const QStringList& GetProductNames() const { return m_productNames; }
    // Lower-case data-file base name to product name.
    const QMap<QString, QString>& GetFileKeys() const { return m_fileKeys; }
    const QStringList& GetModelFileNames() const { return m_modelFileNames; }
    // Null when no catalog was read.
    const ZynCatalog* GetCatalog() const { return m_catalog.get(); }

    static QStringList GetVeskProducts();
    static QStringList GetGradientSubwoofers();
    static QStringList GetNPointSourceProducts();
    static QStringList GetPointSourceProducts();
    static QStringList GetGroundStackProducts();
    // Application mode 0 (development) adds "VRAK-YK".
    static QStringList GetGridNames(int applicationMode);
    // Subwoofers and the facing variants that share their data files.
    static const QVector<QPair<QString, QStringList>>& FacingVariants();

    // Replaces the model-file names by those of the "*.obj" files of "Speaker Data".
    void GetObjFileNames();
    QStringList GetIndividualProducts() const;
    // Product name (or model-file base name) to the model path without extension.
    QHash<QString, QString> GetModelPaths(const QStringList& modelFileNames, const QString& baseFolder);

private:
    void ReadCatalog();
    void MergeCatalogEntry(const QString& name, const QString& prefix);

    QHash<QString, QString> m_modelPaths;
    QStringList m_productNames;
    QStringList m_modelFileNames;
    QMap<QString, QString> m_fileKeys;
    std::unique_ptr<ZynCatalog> m_catalog;
};
