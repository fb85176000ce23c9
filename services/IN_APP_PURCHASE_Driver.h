#pragma once

// The start-and-watch procedure of a purchase screen, in one piece: a screen
// keeps one driver, calls Buy_Start from its buy control and Buy_Watch every
// frame before its back-key handling, and ignores the back key while
// Buy_Waiting(). The goods are granted by the purchase service, by product,
// whatever screen is open; the screen only shows the outcome Buy_Watch hands
// it (its completion note, the first-purchase package panel).
//
// The driver reports only the purchase it started itself. When the store has
// not settled it within Pending_Note_Time seconds of real time (a pending
// payment), the busy indicator gives way to the "purchase pending" note and
// the driver stops waiting; the goods come whenever the store completes it.
class IN_APP_PURCHASE_Driver {
  public:
    static constexpr float Pending_Note_Time = 10.0f;

    // RESTORED: a restore of earlier purchases finished; the screen grants
    // what it restores (the purchase service grants only what is bought).
    enum class BUY_OUTCOME { NONE, SUCCESS, FAIL, PENDING, RESTORED };
    struct Buy_Result {
        BUY_OUTCOME Outcome = BUY_OUTCOME::NONE;
        int Product_Index = -1;
        // The grant brought the first-purchase package too: the screen opens
        // that package's panel in its completed form when its note closes.
        bool First_Package_Granted = false;
    };

    // The buy control of product Product_Index (0 to 18). True when a purchase
    // started (busy indicator up); false when the store is not ready or the
    // device is offline (the reconnect notice opens) or the index is none.
    bool Buy_Start(int Product_Index);
    // The restore control: a restore of earlier purchases, watched like a
    // purchase (busy indicator up until Buy_Watch reports it). The editor build
    // restores at once; the store offers no restore request, so on a device it
    // is reported as failed.
    void Restore_Start();
    // What became of the purchase since the last call; NONE while it runs.
    Buy_Result Buy_Watch();
    bool Buy_Waiting() const { return Waiting; }

  private:
    bool Waiting = false;
    int Serial = 0;
    int Product = -1;
    double Start_Time = 0.0;
};
