#pragma once
// Value types of the banner and interstitial SDK: banner sizes and positions, and the ad request
// with its child-directed tag.
#include <string>

namespace BannerAds {

/// Where a banner sits on the screen (scene files give the integer; Top is the first).
enum class AdPosition : int { Top = 0, Bottom, TopLeft, TopRight, BottomLeft, BottomRight, Center };

/// A banner size in density-independent units (dp). The SDK draws it at dp x device scale pixels.
class AdSize {
public:
    enum class Type { Standard, SmartBanner, AnchoredAdaptive };

    /// A size of the caller's own, `width` x `height` dp.
    constexpr AdSize(int width, int height) : width_(width), height_(height) {}

    int width() const { return width_; }
    int height() const { return height_; }
    Type type() const { return type_; }

    static const AdSize Banner;           ///< 320 x 50
    static const AdSize MediumRectangle;  ///< 300 x 250
    static const AdSize IABBanner;        ///< 468 x 60, the full-size banner
    static const AdSize Leaderboard;      ///< 728 x 90
    /// The screen's whole width at 50 dp; width() reads 0 (it follows the screen).
    static const AdSize SmartBanner;

    /// The anchored adaptive banner for `width` dp in the current screen orientation: the width
    /// as given and a height the SDK chooses, 50 to 90 dp (about 15 % of the width in portrait,
    /// 10 % in landscape).
    static AdSize AnchoredAdaptiveForCurrentOrientation(int width);

    friend bool operator==(const AdSize& a, const AdSize& b) {
        return a.width_ == b.width_ && a.height_ == b.height_ && a.type_ == b.type_;
    }

private:
    constexpr AdSize(int width, int height, Type type) : width_(width), height_(height), type_(type) {}
    int width_;
    int height_;
    Type type_ = Type::Standard;
};

/// What one load asks for. Made by AdRequest::Builder.
class AdRequest {
public:
    class Builder {
    public:
        /// Marks the request as made for a child (true) or not (false).
        Builder& TagForChildDirectedTreatment(bool childDirected) {
            childDirected_ = childDirected;
            return *this;
        }
        AdRequest Build() const { return AdRequest(childDirected_); }

    private:
        bool childDirected_ = false;
    };

    bool childDirected() const { return childDirected_; }

private:
    explicit AdRequest(bool childDirected) : childDirected_(childDirected) {}
    bool childDirected_ = false;
};

}  // namespace BannerAds
