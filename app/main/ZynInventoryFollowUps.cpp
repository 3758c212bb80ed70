/*
 * Erases a step's earlier request before appending the new one, so holding A, B, A leaves B, A.
 */
#include "main/ZynInventoryFollowUps.h"

#include <algorithm>
#include <utility>

void ZynInventoryFollowUps::Hold(Step step, const QString& id)
{
    m_requests.erase(std::remove_if(m_requests.begin(), m_requests.end(),
                         [step](const Request& request) { return request.step == step; }),
        m_requests.end());
    m_requests.push_back({ step, id });
}

std::vector<ZynInventoryFollowUps::Request> ZynInventoryFollowUps::Take()
{
    // The member is already empty when the caller receives the list.
    return std::exchange(m_requests, {});
}
