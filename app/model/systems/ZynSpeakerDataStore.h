// Process-wide store of the meshes (".obj") and mechanical data (".phy") of
// every product, looked up by product name. Loaded and reloaded on the GUI
// thread; the project-load thread reads it under a ReadGuard.
#pragma once

#include "model/systems/ZynSpeakerModel.h"
#include "model/systems/ZynSpeakerPhysicalData.h"

#include <QHash>
#include <QReadWriteLock>
#include <QString>
#include <QStringList>

#include <memory>

class ZynProductNames;

class ZynSpeakerDataStore
{
public:
    static ZynSpeakerDataStore* GetInstance();
    static void DeleteInstance();

    // Holds the store's read lock: records handed out by GetModel and
    // GetPhysicalData stay valid while a guard lives. A reload waits for it.
    class ReadGuard
    {
    public:
        explicit ReadGuard(const ZynSpeakerDataStore* store);
        ~ReadGuard();
        ReadGuard(const ReadGuard&) = delete;
        ReadGuard& operator=(const ReadGuard&) = delete;

    private:
        QReadWriteLock* m_lock;
    };

    ZynSpeakerModel* GetModel(const QString& name) const;
    const ZynSpeakerPhysicalData* GetPhysicalData(const QString& name) const;

    void LoadSpeakerData();
    // paths: product name to data-file path relative to the application-data
    // folder, without extension.
    void LoadAll(const QHash<QString, QString>& paths, bool development);
    void LoadProduct(const QString& name, const QString& key, bool development);
    // names: data-file base names without extension.
    void Reload(const QStringList& names, bool development);

    // Reads a plain ".phy" file; null for the microphone or a missing file.
    static std::unique_ptr<ZynSpeakerPhysicalData> ParsePhysicalDataFile(const QString& path);
    // Reads a plain ".obj" mesh as the store does; an unreadable file gives an empty mesh.
    static std::unique_ptr<ZynSpeakerModel> ParseMeshFile(const QString& path);
    // Deciphers an enciphered file into memory; false when it cannot be opened.
    static bool DecryptFile(const QString& path, const QByteArray& passphrase, QByteArray& plain);
    // Deletes a bare file name in the speaker-data folder; anything else is refused.
    static void RemoveSpeakerDataFile(const QString& fileName);

    QStringList GetMissingProducts() const { return m_missingProducts; }
    void RemoveMissingProduct(const QString& name) { m_missingProducts.removeAll(name); }

    // Test seam: folder of the built-in meshes (":/Images" when empty).
    static void SetBuiltInMeshFolderForTesting(const QString& folder);

    ZynSpeakerDataStore(const ZynSpeakerDataStore&) = delete;
    ZynSpeakerDataStore& operator=(const ZynSpeakerDataStore&) = delete;

private:
    ZynSpeakerDataStore();
    ~ZynSpeakerDataStore();

    // LoadAll without the microphone warning: true when it is due. The caller
    // shows it once it holds no lock, since a modal box runs an event loop that
    // may read the store.
    bool LoadEntries(const QHash<QString, QString>& paths, bool development);
    std::unique_ptr<ZynSpeakerPhysicalData> ReadPhysicalData(
        const QString& file, bool development, const QString& prefix, const QByteArray& passphrase) const;
    void ShowMicrophoneWarning();
    void StoreModel(const QString& name, std::unique_ptr<ZynSpeakerModel> model);
    void StorePhysicalData(const QString& name, std::unique_ptr<ZynSpeakerPhysicalData> data);

    static ZynSpeakerDataStore* s_instance;

    mutable QReadWriteLock m_lock { QReadWriteLock::Recursive };
    QHash<QString, std::shared_ptr<ZynSpeakerModel>> m_models;
    QHash<QString, std::shared_ptr<ZynSpeakerPhysicalData>> m_physicalData;
    bool m_microphoneWarningShown = false;
    QStringList m_missingProducts;
};
