#pragma once
// The click hub: every on-screen button reports its press here and the visible screen,
// which is the one subscribed, handles it. A click being delivered keeps the list of its
// moment: a list held by a delivery is never changed, a change then makes a new one.
#include "engine/base/ProcessStatic.h"
#include "engine/core/Component.h"
#include "game/shell/C_Enums.h"

#include <memory>
#include <vector>

class C_Events : public engine::Component {
public:
    // One subscription: a method bound to its target object. Two handlers are equal when
    // they call the same method on the same object.
    class ButtonMenuClick {
    public:
        template <auto Method, class T> static ButtonMenuClick bind(T& _target) {
            return ButtonMenuClick(&_target, [](void* target, C_Enums::ButtonMenu but) {
                (static_cast<T*>(target)->*Method)(but);
            });
        }
        void operator()(C_Enums::ButtonMenu _but) const { m_invoke(m_target, _but); }
        friend bool operator==(const ButtonMenuClick&, const ButtonMenuClick&) = default;

    private:
        using Invoke = void (*)(void*, C_Enums::ButtonMenu);
        ButtonMenuClick(void* _target, Invoke _invoke) : m_target(_target), m_invoke(_invoke) {}
        void* m_target;
        Invoke m_invoke;
    };
    using Subscribers = std::vector<ButtonMenuClick>;

    // Empty while nobody is subscribed.
    static inline engine::ProcessStatic<std::shared_ptr<const Subscribers>> E_ButtonMenuClick;

    static void f_Subscribe(const ButtonMenuClick& _handler);
    // Removes the last subscription equal to the handler; none is fine.
    static void f_Unsubscribe(const ButtonMenuClick& _handler);

    // Shorthands: C_Events::f_Subscribe<&C_Menu::OnButtonMenuClick>(*this).
    template <auto Method, class T> static void f_Subscribe(T& _target) {
        f_Subscribe(ButtonMenuClick::bind<Method>(_target));
    }
    template <auto Method, class T> static void f_Unsubscribe(T& _target) {
        f_Unsubscribe(ButtonMenuClick::bind<Method>(_target));
    }

    // Runs every subscriber of the list as it is now, in the order of subscription.
    static void f_buttonMenuClick(C_Enums::ButtonMenu _but);

private:
    // The last list emptied, kept to be filled again: the screens subscribe and unsubscribe
    // at every switch, and a kept list needs no new memory.
    static inline engine::ProcessStatic<std::shared_ptr<Subscribers>> m_spareList;
    static std::shared_ptr<Subscribers> f_ChangeableList();
};
