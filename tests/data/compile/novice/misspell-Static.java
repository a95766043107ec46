public class Main {
    public Static void main(String[] args) {
        System.out.println("Привет");
    }
}
